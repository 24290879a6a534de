// Fills, keyed blits and colour mapping over surfaces in our own memory, with the results the
// desktop's SDL gives for the same calls.
#include "memory_surface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace web {

namespace {

// Larger than any picture of the programs; keeps the byte count far from overflowing an int,
// and the pitch within SDL 1.2's 16 bits.
constexpr int kMaxEdge = 4096;

// Everything a surface owns, in one allocation that the SDL_Surface leads.
struct MemorySurface {
    // Must stay the first member: callers hold only a pointer to it, and freeSurface casts that
    // pointer back to the whole MemorySurface. The pixel buffer is a separate allocation.
    SDL_Surface surface;
    SDL_PixelFormat format;
    SDL_Palette palette;
    SDL_Color colours[256];
};

// The shift of a one-byte channel mask, or -1 when it is not one whole byte.
int byteShift(std::uint32_t mask) {
    // Tries the four byte positions: 0x0000FF00 gives 8, while 0x0000F800 or a zero mask matches
    // none and gives -1.
    for (int shift = 0; shift <= 24; shift += 8) {
        if (mask == 0xFFu << shift) {
            return shift;
        }
    }
    return -1;
}

// Does no bounds check, so (x, y) must lie on the surface. Rows are stepped by the pitch, not by
// width times pixel size, because they may end in padding. Three-byte pixels are put together
// lowest byte first, four-byte ones are read in the machine's own order.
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

// The mirror of readPixel, with the same byte order and the same lack of bounds checks. It ignores
// the clip rectangle too, so fillRect and blit clip before calling it. Bits of value beyond the
// pixel's size are dropped.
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

// A span [start, start + length) cut to [low, high); false when nothing is left. skipped is
// how far the start moved.
bool clipSpan(int& start, int& length, int low, int high, int& skipped) {
    // For example, start -3 and length 10 cut to [0, 5) first give skipped 3, start 0 and length
    // 7, then length 5. Only the cut at the low end counts in skipped. A span wholly outside ends
    // with a zero or negative length, so after false the caller has to reset its sizes.
    skipped = 0;
    if (start < low) {
        skipped = low - start;
        length -= skipped;
        start = low;
    }
    if (start + length > high) {
        length = high - start;
    }
    return length > 0;
}

SDL_Rect toRect(int x, int y, int w, int h) {
    SDL_Rect rect;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
    return rect;
}

}  // namespace

SDL_Surface* createSurface(int w, int h, int bitsPerPixel, std::uint32_t rMask, std::uint32_t gMask,
                           std::uint32_t bMask) {
    // Checked before any arithmetic on the size: at the limit a 32-bit row takes 4096 * 4 = 16384
    // bytes, which fits the 16-bit pitch.
    if (w <= 0 || h <= 0 || w > kMaxEdge || h > kMaxEdge) {
        SDL_SetError("cannot make a surface of %d x %d pixels", w, h);
        return nullptr;
    }
    const bool indexed = bitsPerPixel == 8;
    const int rShift = byteShift(rMask);
    const int gShift = byteShift(gMask);
    const int bShift = byteShift(bMask);
    // A 24-bit pixel has only three bytes, so a channel at shift 24 is accepted for 32 bits alone.
    const bool packed = (bitsPerPixel == 24 || bitsPerPixel == 32) && rShift >= 0 && gShift >= 0 &&
                        bShift >= 0 && (bitsPerPixel == 32 || rShift < 24) &&
                        (bitsPerPixel == 32 || gShift < 24) && (bitsPerPixel == 32 || bShift < 24);
    if (!indexed && !packed) {
        SDL_SetError("no surfaces of %d bits with masks %x %x %x here", bitsPerPixel, rMask, gMask,
                     bMask);
        return nullptr;
    }
    // The braces zero every member, which leaves the palette entries black, the colour key off and
    // format.palette null. That null pointer is how mapRgb and pixelToRgb recognise a packed
    // format.
    MemorySurface* made = new (std::nothrow) MemorySurface{};
    if (made == nullptr) {
        SDL_SetError("out of memory for a surface");
        return nullptr;
    }
    SDL_PixelFormat& format = made->format;
    format.BitsPerPixel = static_cast<Uint8>(bitsPerPixel);
    format.BytesPerPixel = static_cast<Uint8>(bitsPerPixel / 8);
    format.alpha = 255;
    if (indexed) {
        made->palette.ncolors = 256;
        // The format and palette pointers lead back into this same allocation, so a MemorySurface
        // must not be copied or moved as a value.
        made->palette.colors = made->colours;
        format.palette = &made->palette;
        format.Rloss = format.Gloss = format.Bloss = 8;
    } else {
        format.Rmask = rMask;
        format.Gmask = gMask;
        format.Bmask = bMask;
        format.Rshift = static_cast<Uint8>(rShift);
        format.Gshift = static_cast<Uint8>(gShift);
        format.Bshift = static_cast<Uint8>(bShift);
    }
    // A loss is the number of a channel's 8 bits the format cannot hold: 8 for alpha, which is not
    // stored, and 0 for the packed colour channels, which keep whole bytes.
    format.Aloss = 8;
    SDL_Surface& surface = made->surface;
    surface.flags = SDL_SWSURFACE;
    surface.format = &format;
    surface.w = w;
    surface.h = h;
    // Rows padded to four bytes, as SDL pads them.
    surface.pitch = static_cast<Uint16>((w * format.BytesPerPixel + 3) & ~3);
    // The trailing parentheses zero the pixels, and the widening cast makes the product a size_t.
    surface.pixels = new (std::nothrow) Uint8[static_cast<std::size_t>(surface.pitch) * h]();
    if (surface.pixels == nullptr) {
        delete made;
        SDL_SetError("out of memory for a surface of %d x %d pixels", w, h);
        return nullptr;
    }
    // The clip rectangle starts as the whole surface; fillRect and blit rely on it to keep writes
    // inside the pixel buffer.
    surface.clip_rect = toRect(0, 0, w, h);
    surface.refcount = 1;
    return &surface;
}

// The surface must come from createSurface, since the cast assumes its layout. The pixels go first
// because their pointer lives in the block deleted next. The reference count is not consulted.
void freeSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return;
    }
    delete[] static_cast<Uint8*>(surface->pixels);
    delete reinterpret_cast<MemorySurface*>(surface);
}

std::uint32_t mapRgb(const SDL_PixelFormat* format, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b) {
    if (format->palette == nullptr) {
        return static_cast<std::uint32_t>(r) << format->Rshift |
               static_cast<std::uint32_t>(g) << format->Gshift |
               static_cast<std::uint32_t>(b) << format->Bshift;
    }
    // Takes the smallest squared distance over the three channels. With black and white entries,
    // grey 100 is 3 * 100 * 100 = 30000 from black and 3 * 155 * 155 = 72075 from white, so it
    // becomes black. The strict comparison keeps the first of equals, and an exact match ends the
    // search.
    std::uint32_t best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < format->palette->ncolors; ++i) {
        const SDL_Color& c = format->palette->colors[i];
        const int dr = c.r - r;
        const int dg = c.g - g;
        const int db = c.b - b;
        const int distance = dr * dr + dg * dg + db * db;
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

void pixelToRgb(const SDL_PixelFormat* format, std::uint32_t pixel, std::uint8_t& r,
                std::uint8_t& g, std::uint8_t& b) {
    if (format->palette != nullptr) {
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
    // Masking before shifting drops the bits outside the channel: 0x00123456 with a red mask of
    // 0x00FF0000 and shift 16 gives red 0x12.
    r = static_cast<std::uint8_t>((pixel & format->Rmask) >> format->Rshift);
    g = static_cast<std::uint8_t>((pixel & format->Gmask) >> format->Gshift);
    b = static_cast<std::uint8_t>((pixel & format->Bmask) >> format->Bshift);
}

// The pixel is a value already in the surface's format, as mapRgb returns it, and is written
// without conversion. A rectangle clipped away entirely still returns 0.
int fillRect(SDL_Surface* surface, SDL_Rect* rect, std::uint32_t pixel) {
    if (surface == nullptr) {
        return -1;
    }
    const SDL_Rect& clip = surface->clip_rect;
    int x = rect != nullptr ? rect->x : 0;
    int y = rect != nullptr ? rect->y : 0;
    int w = rect != nullptr ? rect->w : surface->w;
    int h = rect != nullptr ? rect->h : surface->h;
    int skipped = 0;
    // When the horizontal cut leaves nothing, the vertical one is not made, so both sizes are
    // zeroed: the loops do not run and the rectangle written back is empty.
    if (!clipSpan(x, w, clip.x, clip.x + clip.w, skipped) ||
        !clipSpan(y, h, clip.y, clip.y + clip.h, skipped)) {
        w = 0;
        h = 0;
    }
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            writePixel(surface, column, row, pixel);
        }
    }
    if (rect != nullptr) {
        *rect = toRect(x, y, w, h);
    }
    return 0;
}

int blit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect) {
    if (source == nullptr || target == nullptr) {
        return -1;
    }
    int fromX = sourceRect != nullptr ? sourceRect->x : 0;
    int fromY = sourceRect != nullptr ? sourceRect->y : 0;
    int width = sourceRect != nullptr ? sourceRect->w : source->w;
    int height = sourceRect != nullptr ? sourceRect->h : source->h;
    int toX = targetRect != nullptr ? targetRect->x : 0;
    int toY = targetRect != nullptr ? targetRect->y : 0;
    // Clip the source rectangle to the source, moving the target with it, then the target to
    // the target's clip rectangle, moving the source with it.
    const SDL_Rect& clip = target->clip_rect;
    // Each cut at a low edge moves the other rectangle's start equally, to keep source and target
    // pixels paired. With fromX -2, width 10, toX 5 and a source 8 wide, the first cut gives fromX
    // 0, width 8 and toX 7; a clip rectangle ending at 10 then leaves width 3.
    int skipped = 0;
    bool visible = clipSpan(fromX, width, 0, source->w, skipped);
    toX += skipped;
    visible = visible && clipSpan(fromY, height, 0, source->h, skipped);
    toY += skipped;
    visible = visible && clipSpan(toX, width, clip.x, clip.x + clip.w, skipped);
    fromX += skipped;
    visible = visible && clipSpan(toY, height, clip.y, clip.y + clip.h, skipped);
    fromY += skipped;
    if (!visible) {
        width = 0;
        height = 0;
    }
    const bool keyed = (source->flags & SDL_SRCCOLORKEY) != 0;
    const std::uint32_t key = source->format->colorkey;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const std::uint32_t pixel = readPixel(source, fromX + i, fromY + j);
            // The key is compared with the raw source value before any conversion. In an 8-bit
            // source it is therefore an index, and another index of the same colour is still
            // copied.
            if (keyed && pixel == key) {
                continue;
            }
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            // Every pixel goes through its colour, even between equal formats. In an 8-bit target
            // an index can thus change to an earlier entry of the same colour, and in a 32-bit one
            // the bits outside the channels become 0.
            pixelToRgb(source->format, pixel, r, g, b);
            writePixel(target, toX + i, toY + j, mapRgb(target->format, r, g, b));
        }
    }
    if (targetRect != nullptr) {
        *targetRect = toRect(toX, toY, width, height);
    }
    return 0;
}

SDL_Surface* convertSurface(SDL_Surface* source, const SDL_PixelFormat* like) {
    if (source == nullptr || like == nullptr) {
        SDL_SetError("nothing to convert");
        return nullptr;
    }
    // Only the depth, masks and palette are taken from like, and createSurface's limits on them
    // apply. The caller owns the result.
    SDL_Surface* converted = createSurface(source->w, source->h, like->BitsPerPixel, like->Rmask,
                                           like->Gmask, like->Bmask);
    if (converted == nullptr) {
        return nullptr;
    }
    // The palette has to be in place before the blit, because mapRgb searches the target's palette
    // for each pixel; with the initial black entries every colour would map to index 0.
    if (like->palette != nullptr) {
        SDL_Palette* palette = converted->format->palette;
        palette->ncolors = like->palette->ncolors;
        std::copy(like->palette->colors, like->palette->colors + like->palette->ncolors,
                  palette->colors);
    }
    // Every pixel is copied, the keyed ones too.
    const Uint32 flags = source->flags;
    // The flag is lifted from the source only for the length of the blit and then restored. The
    // new surface gets neither the flag nor the key, so a caller that wants keyed blits from it
    // must set them again.
    source->flags &= ~static_cast<Uint32>(SDL_SRCCOLORKEY);
    blit(source, nullptr, converted, nullptr);
    source->flags = flags;
    return converted;
}

void readRgb(const SDL_Surface* surface, int x, int y, std::uint8_t& r, std::uint8_t& g,
             std::uint8_t& b) {
    // Reads the stored pixel directly, so neither the clip rectangle nor the colour key plays a
    // part.
    pixelToRgb(surface->format, readPixel(surface, x, y), r, g, b);
}

}  // namespace web
