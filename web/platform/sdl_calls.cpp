// The SDL 1.2 video and surface calls of the programs, defined for the browser build over our
// own memory surfaces, of which each frame gives the canvas one picture.
#include "bmp_reader.h"
#include "browser_events.h"
#include "canvas.h"
#include "memory_surface.h"
#include "sdl_stream.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Far beyond any bitmap of the programs; a larger stream is refused before it is read.
constexpr std::size_t kMaxBitmapFileBytes = 64u << 20;

SDL_Surface* videoSurface = nullptr;
bool canvasOpen = false;
std::vector<std::uint8_t> canvasPicture;
char errorText[512] = "";

// The RGBA picture of the video surface for the canvas, every pixel opaque. The video
// surface's own layout (red, green, blue from the top byte down) is swapped a whole pixel at a
// time; this runs on every pixel of every frame.
void present(const SDL_Surface* surface) {
    canvasPicture.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    std::uint8_t* out = canvasPicture.data();
    const SDL_PixelFormat* format = surface->format;
    const bool xrgb = format->BytesPerPixel == 4 && format->Rshift == 16 && format->Gshift == 8 &&
                      format->Bshift == 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, out += 4) {
            if (xrgb) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + x * 4, 4);
                // In memory: red, green, blue, alpha.
                const std::uint32_t rgba = 0xFF000000u | (pixel & 0x0000FF00u) |
                                           (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
                std::memcpy(out, &rgba, 4);
            } else {
                web::readRgb(surface, x, y, out[0], out[1], out[2]);
                out[3] = 255;
            }
        }
    }
    web::showOnCanvas(canvasPicture.data(), surface->w, surface->h);
}

// clang-format off
EM_JS(void, allowKeyRepeat, (int allowed), { Module['keyRepeat'] = allowed != 0; });
// clang-format on

}  // namespace

extern "C" {

void SDL_SetError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(errorText, sizeof errorText, format, arguments);
    va_end(arguments);
}

char* SDL_GetError(void) {
    return errorText;
}

// The desktop's dummy driver gives the same: 32 bits, red, green and blue from the top byte
// down, the top byte unused.
SDL_Surface* SDL_SetVideoMode(int width, int height, int, Uint32) {
    if (videoSurface != nullptr) {
        web::freeSurface(videoSurface);
    }
    videoSurface = web::createSurface(width, height, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
    if (videoSurface != nullptr && !canvasOpen) {
        web::openCanvas(width, height);
        web::listenToCanvas();
        canvasOpen = true;
    }
    return videoSurface;
}

void SDL_UpdateRect(SDL_Surface* surface, Sint32, Sint32, Uint32, Uint32) {
    // The canvas always gets the whole picture.
    if (surface != nullptr && surface == videoSurface) {
        present(surface);
    }
}

int SDL_Flip(SDL_Surface* surface) {
    SDL_UpdateRect(surface, 0, 0, 0, 0);
    return 0;
}

// The pixels are always in memory: a lock only counts.
int SDL_LockSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return -1;
    }
    ++surface->locked;
    return 0;
}

void SDL_UnlockSurface(SDL_Surface* surface) {
    if (surface != nullptr && surface->locked > 0) {
        --surface->locked;
    }
}

SDL_Surface* SDL_CreateRGBSurface(Uint32, int width, int height, int depth, Uint32 rMask,
                                  Uint32 gMask, Uint32 bMask, Uint32) {
    return web::createSurface(width, height, depth, rMask, gMask, bMask);
}

SDL_Surface* SDL_ConvertSurface(SDL_Surface* source, SDL_PixelFormat* format, Uint32) {
    return web::convertSurface(source, format);
}

int SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour) {
    return web::fillRect(surface, rect, colour);
}

int SDL_UpperBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target,
                  SDL_Rect* targetRect) {
    return web::blit(source, sourceRect, target, targetRect);
}

int SDL_SetColorKey(SDL_Surface* surface, Uint32 flag, Uint32 key) {
    if (surface == nullptr) {
        return -1;
    }
    if ((flag & SDL_SRCCOLORKEY) != 0) {
        surface->flags |= SDL_SRCCOLORKEY;
        surface->format->colorkey = key;
    } else {
        surface->flags &= ~static_cast<Uint32>(SDL_SRCCOLORKEY);
        surface->format->colorkey = 0;
    }
    return 0;
}

int SDL_SetColors(SDL_Surface* surface, SDL_Color* colours, int first, int count) {
    if (surface == nullptr || surface->format->palette == nullptr || colours == nullptr) {
        return 0;
    }
    SDL_Palette* palette = surface->format->palette;
    for (int i = 0; i < count && first + i < palette->ncolors; ++i) {
        if (first + i >= 0) {
            palette->colors[first + i] = colours[i];
        }
    }
    return 1;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* const format, const Uint8 r, const Uint8 g,
                  const Uint8 b) {
    return web::mapRgb(format, r, g, b);
}

void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* const format, Uint8* r, Uint8* g, Uint8* b) {
    web::pixelToRgb(format, pixel, *r, *g, *b);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    // As on the desktop, the video surface belongs to the video mode.
    if (surface != videoSurface) {
        web::freeSurface(surface);
    }
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* stream, int closeWhenDone) {
    std::vector<std::uint8_t> bytes;
    if (!web::readStream(stream, closeWhenDone, kMaxBitmapFileBytes, bytes)) {
        return nullptr;
    }
    return web::decodeBmp(bytes.data(), bytes.size());
}

int SDL_EnableKeyRepeat(int delay, int) {
    // The browser repeats held keys by itself; the page lets repeats through only when asked.
    allowKeyRepeat(delay > 0);
    return 0;
}

}  // extern "C"
