// Surfaces that live in the program's own memory, for the browser build: the video surface,
// the loaded bitmaps and the button labels, drawn pixel by pixel by our code and handed to the
// canvas as one picture per frame. Written against the SDL 1.2 API the programs use, so it
// also builds natively, where tests hold it against SDL's own results.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace web {

// Makes a surface of w x h pixels, all zero, of 8 bits with a palette of 256 black entries, or
// of 24 or 32 bits with the given channel masks (one byte each, no alpha). Null, with the reason
// in SDL_GetError, for other depths or masks, or a size that is not positive or too large.
SDL_Surface* createSurface(int w, int h, int bitsPerPixel, std::uint32_t rMask, std::uint32_t gMask,
                           std::uint32_t bMask);

// Frees what createSurface made; null does nothing.
void freeSurface(SDL_Surface* surface);

// A colour's pixel value in the format: the nearest palette entry (the first of equals) for a
// palettised format, the channels in place for the others.
std::uint32_t mapRgb(const SDL_PixelFormat* format, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The colour of a pixel value in the format; an index past the palette reads as black.
void pixelToRgb(const SDL_PixelFormat* format, std::uint32_t pixel, std::uint8_t& r,
                std::uint8_t& g, std::uint8_t& b);

// Fills the rectangle (the whole surface when null), clipped to the surface's clip rectangle,
// and writes the clipped rectangle back, as SDL 1.2 does; 0, or -1 for a null surface.
int fillRect(SDL_Surface* surface, SDL_Rect* rect, std::uint32_t pixel);

// Copies the source rectangle (all of source when null) to (target x, y), clipped to the
// source and to the target's clip rectangle, converting each pixel's colour and leaving out
// the pixels equal to the source's colour key when SDL_SRCCOLORKEY is set; the clipped target
// rectangle is written back. 0, or -1 when a surface is null.
int blit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect);

// A new surface in the format of like, holding the pixels of source (its colour key not
// applied); null with the reason in SDL_GetError.
SDL_Surface* convertSurface(SDL_Surface* source, const SDL_PixelFormat* like);

// The colour of pixel (x, y), which must lie on the surface.
void readRgb(const SDL_Surface* surface, int x, int y, std::uint8_t& r, std::uint8_t& g,
             std::uint8_t& b);

}  // namespace web
