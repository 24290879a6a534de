// Writing pixels straight into a surface's memory with SDL's own rules: rectangles narrowed to
// 16 bits, clipped to the surface's clip rectangle, pixel values stored as SDL stores them.
// The drawing primitives use these instead of SDL's fill and blit, which cost far more per
// call for the small squares and bitmaps the programs draw.
#pragma once

#include <SDL.h>

#include <type_traits>
#include <utility>

namespace widgets {

namespace detail {

template <typename Format, typename = void>
struct FormatHoldsKey : std::false_type {};
template <typename Format>
struct FormatHoldsKey<Format, std::void_t<decltype(std::declval<const Format&>().colorkey)>>
    : std::true_type {};

}  // namespace detail

// A surface's colour key as its pixel format holds it (SDL 1.2 keeps it there). Where the SDL
// headers keep it elsewhere, it cannot be read: readable is false, and blits are left to SDL.
struct SurfaceKey {
    bool readable;
    bool keyed;
    Uint32 value;
};

template <typename Format = SDL_PixelFormat>
SurfaceKey colourKeyOf(const SDL_Surface& surface) {
    if constexpr (detail::FormatHoldsKey<Format>::value) {
        const bool keyed = (surface.flags & SDL_SRCCOLORKEY) != 0;
        return SurfaceKey{true, keyed, static_cast<const Format*>(surface.format)->colorkey};
    } else {
        return SurfaceKey{false, false, 0};
    }
}

// SDL_FillRect: fills rect (the whole clip rectangle for null) clipped to the surface's clip
// rectangle. -1 when the surface has no pixels or fewer than 8 bits per pixel, else 0.
int fillClipped(SDL_Surface* surface, const SDL_Rect* rect, Uint32 pixel);

// Keeps a surface locked, where SDL requires it, while its pixels are written directly.
class PixelAccess {
public:
    explicit PixelAccess(SDL_Surface* surface);
    ~PixelAccess();
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

    // Whether the pixels can be written: the surface has them and 8 or more bits per pixel.
    bool writable() const { return writable_; }
    // SDL_FillRect of the 1 x 1 rectangle at (x, y), x and y narrowed to 16 bits as SDL_Rect
    // holds them. Only for a writable surface.
    void put(int x, int y, Uint32 pixel) {
        const int px = static_cast<Sint16>(x);
        const int py = static_cast<Sint16>(y);
        const SDL_Rect& clip = surface_->clip_rect;
        if (px < clip.x || py < clip.y || px >= clip.x + clip.w || py >= clip.y + clip.h) {
            return;
        }
        store(static_cast<Uint8*>(surface_->pixels) + py * surface_->pitch +
                  px * surface_->format->BytesPerPixel,
              pixel);
    }

private:
    void store(Uint8* at, Uint32 pixel) const;

    SDL_Surface* surface_;
    bool locked_;
    bool writable_;
};

// SDL_UpperBlit of the whole bitmap to (x, y) when it can be done as a plain copy: both
// surfaces have the same pixel layout of 2, 3 or 4 bytes and the bitmap no alpha blending.
// Rows are copied, pixels equal to the bitmap's colour key left out. False, with nothing
// drawn, when the copy does not apply and SDL has to convert.
bool copyBitmap(SDL_Surface* bitmap, SDL_Surface* target, int x, int y);

}  // namespace widgets
