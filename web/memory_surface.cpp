// Fills, keyed blits and colour mapping over surfaces in our own memory, with the results the
// desktop's SDL gives for the same calls.
#include "memory_surface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace web {

namespace {

// Larger than any picture of the programs; keeps the byte count far from overflowing an int.
constexpr int kMaxEdge = 16384;

// Everything a surface owns, in one allocation that the SDL_Surface leads.
struct MemorySurface {
    SDL_Surface surface;
    SDL_PixelFormat format;
    SDL_Palette palette;
    SDL_Color colours[256];
    // Kept apart from key because 0 is itself a usable key value.
    bool keyed;
    std::uint32_t key;
};

// The cast holds only for surfaces made by createSurface, because surface is the first member and
// shares the block's address. With another member ahead of it, keyed and key would be read from
// the wrong memory.
MemorySurface* owner(SDL_Surface* surface) {
    return reinterpret_cast<MemorySurface*>(surface);
}

// The shifts are fixed at 16, 8 and 0 whatever masks are passed, so a caller has to pass masks
// that fit them. The red, green and blue losses keep the zero they were created with.
void setMasks(SDL_PixelFormat& format, int bits, std::uint32_t r, std::uint32_t g,
              std::uint32_t b) {
    format.BitsPerPixel = static_cast<Uint8>(bits);
    format.BytesPerPixel = static_cast<Uint8>(bits / 8);
    format.Rmask = r;
    format.Gmask = g;
    format.Bmask = b;
    format.Amask = 0;
    // Eight bits a channel: no loss, and the shift is the mask's lowest bit.
    format.Rshift = 16;
    format.Gshift = 8;
    format.Bshift = 0;
    format.Aloss = 8;
}

// Gives the raw value, a palette index or packed channels, without checking x and y. Three bytes
// join lowest first: hex 10 20 30 becomes 0x302010, so the first byte falls under Bmask.
std::uint32_t readPixel(const SDL_Surface* surface, int x, int y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    switch (surface->format->BytesPerPixel) {
        case 1:
            return row[x];
        case 3: {
            const Uint8* p = row + x * 3;
            return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16;
        }
        default: {
            std::uint32_t value = 0;
            std::memcpy(&value, row + x * 4, 4);
            return value;
        }
    }
}

// The inverse of readPixel, also unchecked: fillRect and blit clip before they call it. Bits
// beyond the pixel's size are dropped.
void writePixel(SDL_Surface* surface, int x, int y, std::uint32_t value) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    switch (surface->format->BytesPerPixel) {
        case 1:
            row[x] = static_cast<Uint8>(value);
            break;
        case 3: {
            Uint8* p = row + x * 3;
            p[0] = static_cast<Uint8>(value);
            p[1] = static_cast<Uint8>(value >> 8);
            p[2] = static_cast<Uint8>(value >> 16);
            break;
        }
        default:
            std::memcpy(row + x * 4, &value, 4);
            break;
    }
}

void pixelToRgb(const SDL_PixelFormat* format, std::uint32_t pixel, std::uint8_t& r,
                std::uint8_t& g, std::uint8_t& b) {
    if (format->palette != nullptr) {
        // An index past the palette reads as black rather than outside it.
        if (pixel < static_cast<std::uint32_t>(format->palette->ncolors)) {
            const SDL_Color& colour = format->palette->colors[pixel];
            r = colour.r;
            g = colour.g;
            b = colour.b;
        } else {
            r = g = b = 0;
        }
        return;
    }
    // The masks drop the unused top byte of a 32-bit pixel: 0xAB102030 gives red 0x10, green 0x20
    // and blue 0x30.
    r = static_cast<std::uint8_t>((pixel & format->Rmask) >> format->Rshift);
    g = static_cast<std::uint8_t>((pixel & format->Gmask) >> format->Gshift);
    b = static_cast<std::uint8_t>((pixel & format->Bmask) >> format->Bshift);
}

// The part of [start, start + length) inside [0, limit); false when nothing is left.
bool clipSpan(int& start, int& length, int limit, int& skipped) {
    // Reset on each call, so blit can add it even when nothing was cut. Start -3, length 10 and
    // limit 5 give skipped 3, length 7 and start 0, and then length is cut to 5.
    skipped = 0;
    if (start < 0) {
        skipped = -start;
        length += start;
        start = 0;
    }
    if (start + length > limit) {
        // A start past the limit makes this negative, 12 against 10 giving -2, which the return
        // reports as nothing left.
        length = limit - start;
    }
    return length > 0;
}

}  // namespace

SDL_Surface* createSurface(Layout layout, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxEdge || h > kMaxEdge) {
        SDL_SetError("cannot make a surface of %d x %d pixels", w, h);
        return nullptr;
    }
    // The braces zero the whole block, and later code relies on it: keyed is false, and
    // format.palette stays null unless set below, which is how pixelToRgb and mapRgb recognise a
    // format with channels.
    MemorySurface* made = new (std::nothrow) MemorySurface{};
    if (made == nullptr) {
        SDL_SetError("out of memory for a surface");
        return nullptr;
    }
    SDL_PixelFormat& format = made->format;
    int bytesPerPixel = 4;
    switch (layout) {
        case Layout::Xrgb32:
            setMasks(format, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
            break;
        case Layout::Bgr24:
            // Blue first in memory, as a 24-bit BMP stores it.
            setMasks(format, 24, 0x00FF0000u, 0x0000FF00u, 0x000000FFu);
            bytesPerPixel = 3;
            break;
        case Layout::Indexed8:
            format.BitsPerPixel = 8;
            format.BytesPerPixel = 1;
            made->palette.ncolors = 256;
            made->palette.colors = made->colours;
            format.palette = &made->palette;
            bytesPerPixel = 1;
            break;
    }
    SDL_Surface& surface = made->surface;
    surface.format = &format;
    surface.w = w;
    surface.h = h;
    // Rows padded to four bytes, as SDL pads them.
    surface.pitch = (w * bytesPerPixel + 3) & ~3;
    // Sized by pitch, not width: five 24-bit pixels take 15 bytes but their row takes 16. The
    // largest surface needs 16384 * 4 * 16384 = 2^30 bytes, so row offsets worked out in int still
    // fit.
    surface.pixels = new (std::nothrow) Uint8[static_cast<std::size_t>(surface.pitch) * h]();
    if (surface.pixels == nullptr) {
        delete made;
        SDL_SetError("out of memory for a surface of %d x %d pixels", w, h);
        return nullptr;
    }
    surface.clip_rect = SDL_Rect{0, 0, w, h};
    surface.refcount = 1;
    return &surface;
}

void freeSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return;
    }
    // The pixels go first, because the pointer to them lies inside the block deleted next.
    // refcount is not consulted: one call frees the surface.
    delete[] static_cast<Uint8*>(surface->pixels);
    delete owner(surface);
}

// key is a raw pixel value in this surface's own format, as mapRgb gives it, because blit compares
// it with the whole stored pixel before converting any colour.
void setColourKey(SDL_Surface* surface, bool keyed, std::uint32_t key) {
    owner(surface)->keyed = keyed;
    owner(surface)->key = key;
}

std::uint32_t mapRgb(const SDL_PixelFormat* format, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b) {
    if (format->palette == nullptr) {
        return static_cast<std::uint32_t>(r) << format->Rshift |
               static_cast<std::uint32_t>(g) << format->Gshift |
               static_cast<std::uint32_t>(b) << format->Bshift;
    }
    std::uint32_t best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < format->palette->ncolors; ++i) {
        const SDL_Color& c = format->palette->colors[i];
        const int dr = c.r - r;
        const int dg = c.g - g;
        const int db = c.b - b;
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly less keeps the first of equal entries. The largest distance, 3 * 255 * 255 =
        // 195075, fits an int easily, and an empty palette leaves best at 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint32_t>(i);
            if (distance == 0) {
                break;
            }
        }
    }
    return best;
}

int fillRect(SDL_Surface* surface, const SDL_Rect* rect, std::uint32_t pixel) {
    if (surface == nullptr) {
        return -1;
    }
    SDL_Rect area = rect != nullptr ? *rect : SDL_Rect{0, 0, surface->w, surface->h};
    int skipped = 0;
    const bool inside = clipSpan(area.x, area.w, surface->w, skipped) &&
                        clipSpan(area.y, area.h, surface->h, skipped);
    // When x fails, && skips the clip of y and area.h may still be any size; zeroing both keeps
    // the loops from running.
    if (!inside) {
        area.w = 0;
        area.h = 0;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            writePixel(surface, x, y, pixel);
        }
    }
    return 0;
}

int blit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
         SDL_Rect* targetRect) {
    if (source == nullptr || target == nullptr) {
        return -1;
    }
    SDL_Rect from = sourceRect != nullptr ? *sourceRect : SDL_Rect{0, 0, source->w, source->h};
    // Only x and y of targetRect are read; its size plays no part in the copy.
    int toX = targetRect != nullptr ? targetRect->x : 0;
    int toY = targetRect != nullptr ? targetRect->y : 0;
    // Clip the source rectangle to the source, moving the target with it.
    int skipped = 0;
    // Columns cut off the left of the source move the target by as many: from.x -2 and from.w 6
    // become 0 and 4, and toX grows by 2.
    bool visible = clipSpan(from.x, from.w, source->w, skipped);
    toX += skipped;
    // Once a clip fails, the later ones do not run and skipped keeps its old value. The positions
    // then mean nothing, and the zero size set below keeps them from being used for copying.
    visible = visible && clipSpan(from.y, from.h, source->h, skipped);
    toY += skipped;
    // Then the target to the target, moving the source with it.
    int width = from.w;
    int height = from.h;
    visible = visible && clipSpan(toX, width, target->w, skipped);
    from.x += skipped;
    visible = visible && clipSpan(toY, height, target->h, skipped);
    from.y += skipped;
    if (!visible) {
        width = 0;
        height = 0;
    }
    const MemorySurface* keyInfo = owner(source);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const std::uint32_t pixel = readPixel(source, from.x + i, from.y + j);
            if (keyInfo->keyed && pixel == keyInfo->key) {
                continue;
            }
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            // Colours pass through RGB even between equal layouts. For a palettised target, mapRgb
            // searches the palette again for each pixel copied.
            pixelToRgb(source->format, pixel, r, g, b);
            writePixel(target, toX + i, toY + j, mapRgb(target->format, r, g, b));
        }
    }
    if (targetRect != nullptr) {
        *targetRect = SDL_Rect{toX, toY, width, height};
    }
    return 0;
}

void readRgb(const SDL_Surface* surface, int x, int y, std::uint8_t& r, std::uint8_t& g,
             std::uint8_t& b) {
    pixelToRgb(surface->format, readPixel(surface, x, y), r, g, b);
}

}  // namespace web
