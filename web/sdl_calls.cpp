// The SDL 1 surface calls of the programs, defined for the browser build over our own memory
// surfaces. A definition here takes the place of emscripten's own, which draws through canvas
// calls: it ignores colour keys, stops on a fill of a locked surface and copies the whole
// canvas at every lock. Events, the mouse, the clock and the caption stay emscripten's.
#include "bmp_reader.h"
#include "canvas.h"
#include "memory_surface.h"

#include <SDL.h>
#include <emscripten.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Far beyond any bitmap of the programs; a larger file is refused before it is read.
constexpr long kMaxBitmapFileBytes = 64L * 1024 * 1024;

SDL_Surface* videoSurface = nullptr;
bool canvasOpen = false;
std::vector<std::uint8_t> canvasPicture;
char errorText[512] = "";

// The RGBA picture of the video surface for the canvas, every pixel opaque.
void present(const SDL_Surface* surface) {
    canvasPicture.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    std::uint8_t* out = canvasPicture.data();
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            web::readRgb(surface, x, y, out[0], out[1], out[2]);
            out[3] = 255;
            out += 4;
        }
    }
    web::showOnCanvas(canvasPicture.data(), surface->w, surface->h);
}

std::FILE* streamFile(SDL_RWops* stream) {
    return static_cast<std::FILE*>(stream->hidden.unknown.data1);
}

int closeStream(SDL_RWops* stream) {
    if (stream == nullptr) {
        return -1;
    }
    const int status = std::fclose(streamFile(stream)) == 0 ? 0 : -1;
    delete stream;
    return status;
}

size_t readStream(SDL_RWops* stream, void* bytes, size_t size, size_t count) {
    return std::fread(bytes, size, count, streamFile(stream));
}

long seekStream(SDL_RWops* stream, long offset, int whence) {
    std::FILE* file = streamFile(stream);
    if (std::fseek(file, offset, whence) != 0) {
        return -1;
    }
    return std::ftell(file);
}

size_t writeStream(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    return std::fwrite(bytes, size, count, streamFile(stream));
}

// The whole stream, or false when it cannot be read or is too large for a bitmap.
bool readWhole(SDL_RWops* stream, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = streamFile(stream);
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(file);
    if (size < 0 || size > kMaxBitmapFileBytes || std::fseek(file, 0, SEEK_SET) != 0) {
        SDL_SetError("the bitmap file is not readable or larger than %ld bytes",
                     kMaxBitmapFileBytes);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

EM_JS(void, allowKeyRepeat, (int allowed), { Module['keyRepeat'] = allowed != 0; });

}  // namespace

extern "C" {

void SDL_SetError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(errorText, sizeof errorText, format, arguments);
    va_end(arguments);
}

const char* SDL_GetError(void) {
    return errorText;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int, Uint32) {
    if (videoSurface != nullptr) {
        web::freeSurface(videoSurface);
    }
    videoSurface = web::createSurface(web::Layout::Xrgb32, width, height);
    if (videoSurface != nullptr && !canvasOpen) {
        web::openCanvas(width, height);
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

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour) {
    return web::fillRect(surface, rect, colour);
}

int SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
                  SDL_Rect* targetRect) {
    return web::blit(source, sourceRect, target, targetRect);
}

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
    if (surface == nullptr) {
        return -1;
    }
    web::setColourKey(surface, (flag & SDL_SRCCOLORKEY) != 0, key);
    return 0;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    return web::mapRgb(format, r, g, b);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    // As on the desktop, the video surface belongs to the video mode.
    if (surface != videoSurface) {
        web::freeSurface(surface);
    }
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    std::FILE* opened = std::fopen(file, mode);
    if (opened == nullptr) {
        SDL_SetError("Couldn't open %s: %s", file, std::strerror(errno));
        return nullptr;
    }
    SDL_RWops* stream = new (std::nothrow) SDL_RWops{};
    if (stream == nullptr) {
        std::fclose(opened);
        SDL_SetError("out of memory");
        return nullptr;
    }
    stream->seek = seekStream;
    stream->read = readStream;
    stream->write = writeStream;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = opened;
    return stream;
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* stream, int closeWhenDone) {
    if (stream == nullptr) {
        SDL_SetError("no stream to read a bitmap from");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    const bool read = readWhole(stream, bytes);
    if (closeWhenDone != 0) {
        closeStream(stream);
    }
    if (!read) {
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
