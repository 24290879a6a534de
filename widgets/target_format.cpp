// Converting a bitmap to a target's format, checked pixel for pixel against SDL's own blit.
#include "target_format.h"

#include "pixel_writer.h"

#include <SDL.h>

#include <cstring>
#include <initializer_list>

namespace widgets {

namespace {

SDL_Surface* blankLike(SDL_Surface* target, int w, int h) {
    const SDL_PixelFormat& f = *target->format;
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f.BitsPerPixel, f.Rmask,
                                                f.Gmask, f.Bmask, f.Amask);
    if (surface != nullptr && f.palette != nullptr && surface->format->palette != nullptr) {
        SDL_SetColors(surface, f.palette->colors, 0, f.palette->ncolors);
    }
    return surface;
}

bool sameRows(SDL_Surface* a, SDL_Surface* b) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(a->w) * static_cast<std::size_t>(a->format->BytesPerPixel);
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

// Blits the original with SDL and copies the converted one with our own code onto two
// backgrounds that differ in every bit, so that a pixel kept or left out by one and not the
// other shows on at least one of them.
bool drawsTheSame(SDL_Surface* bitmap, SDL_Surface* converted, SDL_Surface* target) {
    bool same = true;
    for (Uint32 background : {Uint32{0}, ~Uint32{0}}) {
        SDL_Surface* bySdl = blankLike(target, bitmap->w, bitmap->h);
        SDL_Surface* byCopy = blankLike(target, bitmap->w, bitmap->h);
        if (bySdl == nullptr || byCopy == nullptr) {
            SDL_FreeSurface(bySdl);
            SDL_FreeSurface(byCopy);
            return false;
        }
        fillClipped(bySdl, nullptr, background);
        fillClipped(byCopy, nullptr, background);
        SDL_Rect source{0, 0, static_cast<Uint16>(bitmap->w), static_cast<Uint16>(bitmap->h)};
        SDL_Rect at{0, 0, source.w, source.h};
        same = same && SDL_UpperBlit(bitmap, &source, bySdl, &at) == 0 &&
               copyBitmap(converted, byCopy, 0, 0) && sameRows(bySdl, byCopy);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byCopy);
    }
    return same;
}

}  // namespace

SDL_Surface* copyInFormatOf(SDL_Surface* bitmap, SDL_Surface* target) {
    if (bitmap == nullptr || target == nullptr || bitmap->w <= 0 || bitmap->h <= 0 ||
        bitmap->w > 0x7FFF || bitmap->h > 0x7FFF) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurface(bitmap, target->format, SDL_SWSURFACE);
    if (converted == nullptr) {
        return nullptr;
    }
    // The key's colour, mapped again in the new format.
    const SurfaceKey key = colourKeyOf(*bitmap);
    if (!key.readable) {
        SDL_FreeSurface(converted);
        return nullptr;
    }
    if (key.keyed) {
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(key.value, bitmap->format, &r, &g, &b);
        SDL_SetColorKey(converted, SDL_SRCCOLORKEY, SDL_MapRGB(converted->format, r, g, b));
    } else {
        SDL_SetColorKey(converted, 0, 0);
    }
    if (!drawsTheSame(bitmap, converted, target)) {
        SDL_FreeSurface(converted);
        return nullptr;
    }
    return converted;
}

void convertToFormatOf(SDL_Surface*& bitmap, SDL_Surface* target) {
    SDL_Surface* converted = copyInFormatOf(bitmap, target);
    if (converted != nullptr) {
        SDL_FreeSurface(bitmap);
        bitmap = converted;
    }
}

}  // namespace widgets
