// Fills, single pixels and keyed copies written into surface memory as SDL would write them.
#include "pixel_writer.h"

#include <SDL_endian.h>

#include <algorithm>
#include <cstring>

namespace widgets {

namespace {

// SDL keeps 24-bit pixels as three bytes in the machine's byte order of the low 24 bits.
void store24(Uint8* at, Uint32 pixel) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    at[0] = static_cast<Uint8>(pixel);
    at[1] = static_cast<Uint8>(pixel >> 8);
    at[2] = static_cast<Uint8>(pixel >> 16);
#else
    at[0] = static_cast<Uint8>(pixel >> 16);
    at[1] = static_cast<Uint8>(pixel >> 8);
    at[2] = static_cast<Uint8>(pixel);
#endif
}

Uint32 load24(const Uint8* at) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    return static_cast<Uint32>(at[0]) | static_cast<Uint32>(at[1]) << 8 |
           static_cast<Uint32>(at[2]) << 16;
#else
    return static_cast<Uint32>(at[0]) << 16 | static_cast<Uint32>(at[1]) << 8 |
           static_cast<Uint32>(at[2]);
#endif
}

// The part of the rectangle inside the clip rectangle, in plain ints; false when empty.
struct Area {
    int x;
    int y;
    int w;
    int h;
};

bool intersect(const SDL_Rect& a, const SDL_Rect& b, Area* out) {
    const int left = std::max<int>(a.x, b.x);
    const int top = std::max<int>(a.y, b.y);
    const int right = std::min<int>(a.x + a.w, b.x + b.w);
    const int bottom = std::min<int>(a.y + a.h, b.y + b.h);
    if (a.w == 0 || a.h == 0 || b.w == 0 || b.h == 0 || right <= left || bottom <= top) {
        return false;
    }
    *out = Area{left, top, right - left, bottom - top};
    return true;
}

// Fills h rows of w pixels from row on, each pixel stored as a Pixel.
template <typename Pixel>
void fillRows(Uint8* row, int pitch, int w, int h, Uint32 pixel) {
    const auto value = static_cast<Pixel>(pixel);
    // The stealth map's squares are 8 pixels wide; a row of them is two vector stores.
    if (w == 8) {
        for (int line = 0; line < h; ++line, row += pitch) {
            Pixel* p = reinterpret_cast<Pixel*>(row);
            for (int i = 0; i < 8; ++i) {
                p[i] = value;
            }
        }
        return;
    }
    for (int line = 0; line < h; ++line, row += pitch) {
        std::fill_n(reinterpret_cast<Pixel*>(row), w, value);
    }
}

void fillRows24(Uint8* row, int pitch, int w, int h, Uint32 pixel) {
    for (int line = 0; line < h; ++line, row += pitch) {
        for (int i = 0; i < w; ++i) {
            store24(row + 3 * i, pixel);
        }
    }
}

bool surfaceNeedsLock([[maybe_unused]] SDL_Surface* surface) {
    return SDL_MUSTLOCK(surface);
}

bool sameLayout(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// The layouts whose copy is checked against SDL's: every bit of the pixel in a mask, or the
// 32-bit pixel with one unused byte. SDL treats the spare bit of a 15-bit pixel in ways of its
// own, so such bitmaps are left to SDL.
bool copyableLayout(const SDL_PixelFormat& f) {
    const Uint32 used = f.Rmask | f.Gmask | f.Bmask | f.Amask;
    switch (f.BytesPerPixel) {
        case 2:
            return used == 0xFFFFu;
        case 3:
            return used == 0xFFFFFFu;
        case 4:
            return used == 0xFFFFFFFFu ||
                   (f.Amask == 0 && (used == 0x00FFFFFFu || used == 0xFFFFFF00u));
        default:
            return false;
    }
}

// What SDL's keyed blit does with each pixel: it leaves out those whose bits outside the
// alpha mask equal the key's, and writes the others with only the bits of the format's masks
// (the unused byte of a 32-bit pixel is cleared; a plain copy keeps it).
struct KeyRule {
    Uint32 key;
    Uint32 compared;
    Uint32 kept;
};

template <typename Pixel>
void copyKeyedRow(const Uint8* from, Uint8* to, int w, const KeyRule& rule) {
    const Pixel* source = reinterpret_cast<const Pixel*>(from);
    Pixel* target = reinterpret_cast<Pixel*>(to);
    // A key pixel writes back what the target holds, so the loop has no branch to mispredict.
    for (int i = 0; i < w; ++i) {
        const Uint32 value = source[i];
        target[i] =
            (value & rule.compared) != rule.key ? static_cast<Pixel>(value & rule.kept) : target[i];
    }
}

void copyKeyedRow24(const Uint8* from, Uint8* to, int w, const KeyRule& rule) {
    for (int i = 0; i < w; ++i) {
        const Uint32 value = load24(from + 3 * i);
        if ((value & rule.compared) != rule.key) {
            store24(to + 3 * i, value & rule.kept);
        }
    }
}

// One axis of the clip: the run of length pixels from target cut to the clip's run from
// clipStart, the source's start moved as far as the target's.
void clipAxis(int& length, int& target, int& source, int clipStart, int clipLength) {
    if (clipStart - target > 0) {
        const int cut = clipStart - target;
        length -= cut;
        target += cut;
        source += cut;
    }
    length -= std::max(0, target + length - clipStart - clipLength);
}

}  // namespace

PixelAccess::PixelAccess(SDL_Surface* surface)
    : surface_(surface), locked_(false), writable_(false) {
    if (surface == nullptr) {
        return;
    }
    if (surfaceNeedsLock(surface)) {
        locked_ = SDL_LockSurface(surface) == 0;
    }
    writable_ = surface->pixels != nullptr && surface->format->BitsPerPixel >= 8;
}

PixelAccess::~PixelAccess() {
    if (locked_) {
        SDL_UnlockSurface(surface_);
    }
}

void PixelAccess::store(Uint8* at, Uint32 pixel) const {
    switch (surface_->format->BytesPerPixel) {
        case 1:
            *at = static_cast<Uint8>(pixel);
            break;
        case 2:
            *reinterpret_cast<Uint16*>(at) = static_cast<Uint16>(pixel);
            break;
        case 3:
            store24(at, pixel);
            break;
        default:
            *reinterpret_cast<Uint32*>(at) = pixel;
            break;
    }
}

int fillClipped(SDL_Surface* surface, const SDL_Rect* rect, Uint32 pixel) {
    if (surface == nullptr) {
        return -1;
    }
    // SDL does nothing, successfully, on a surface without area, before it looks further.
    if (surface->w == 0 || surface->h == 0) {
        return 0;
    }
    PixelAccess access(surface);
    if (!access.writable()) {
        return -1;
    }
    Area area{};
    if (!intersect(rect != nullptr ? *rect : surface->clip_rect, surface->clip_rect, &area)) {
        return 0;
    }
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const int pitch = surface->pitch;
    Uint8* row = static_cast<Uint8*>(surface->pixels) + area.y * pitch + area.x * bytesPerPixel;
    switch (bytesPerPixel) {
        case 1:
            fillRows<Uint8>(row, pitch, area.w, area.h, pixel);
            break;
        case 2:
            fillRows<Uint16>(row, pitch, area.w, area.h, pixel);
            break;
        case 3:
            fillRows24(row, pitch, area.w, area.h, pixel);
            break;
        default:
            fillRows<Uint32>(row, pitch, area.w, area.h, pixel);
            break;
    }
    return 0;
}

bool copyBitmap(SDL_Surface* bitmap, SDL_Surface* target, int x, int y) {
    const SDL_PixelFormat& from = *bitmap->format;
    const SDL_PixelFormat& to = *target->format;
    // Unlike SDL, the copy does not refuse a locked target: the pixels are ours to write, and
    // nothing in the programs blits while a surface is locked.
    const SurfaceKey key = colourKeyOf(*bitmap);
    if (!key.readable || !copyableLayout(from) || !sameLayout(from, to) ||
        (bitmap->flags & SDL_SRCALPHA) != 0) {
        return false;
    }
    // SDL_UpperBlit's clipping of a whole-bitmap source: the size narrowed as SDL_Rect holds
    // it, the position narrowed to 16 bits, then the clip rectangle of the target.
    int w = std::min<int>(static_cast<Uint16>(bitmap->w), bitmap->w);
    int h = std::min<int>(static_cast<Uint16>(bitmap->h), bitmap->h);
    int targetX = static_cast<Sint16>(x);
    int targetY = static_cast<Sint16>(y);
    int sourceX = 0;
    int sourceY = 0;
    const SDL_Rect& clip = target->clip_rect;
    clipAxis(w, targetX, sourceX, clip.x, clip.w);
    clipAxis(h, targetY, sourceY, clip.y, clip.h);
    if (w <= 0 || h <= 0) {
        return true;
    }

    PixelAccess readAccess(bitmap);
    PixelAccess writeAccess(target);
    if (!readAccess.writable() || !writeAccess.writable()) {
        return true;
    }
    const int bytesPerPixel = from.BytesPerPixel;
    const Uint8* source = static_cast<const Uint8*>(bitmap->pixels) + sourceY * bitmap->pitch +
                          sourceX * bytesPerPixel;
    Uint8* destination =
        static_cast<Uint8*>(target->pixels) + targetY * target->pitch + targetX * bytesPerPixel;
    const bool keyed = key.keyed;
    const KeyRule rule{key.value & ~from.Amask, ~from.Amask,
                       from.Rmask | from.Gmask | from.Bmask | from.Amask};
    const std::size_t rowBytes =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(bytesPerPixel);
    for (int line = 0; line < h; ++line) {
        if (!keyed) {
            std::memcpy(destination, source, rowBytes);
        } else if (bytesPerPixel == 2) {
            copyKeyedRow<Uint16>(source, destination, w, rule);
        } else if (bytesPerPixel == 3) {
            copyKeyedRow24(source, destination, w, rule);
        } else {
            copyKeyedRow<Uint32>(source, destination, w, rule);
        }
        source += bitmap->pitch;
        destination += target->pitch;
    }
    return true;
}

}  // namespace widgets
