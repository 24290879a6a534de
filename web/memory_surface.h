// Surfaces that live in the program's own memory, for the browser build: the video surface,
// the loaded bitmaps and the button labels, drawn pixel by pixel by our code and handed to the
// canvas as one picture per frame.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace web {

// The pixel layouts the programs meet: the video surface (32-bit XRGB, as the desktop's), BMPs
// of 24 and 32 bits, and 8-bit palettised labels and BMPs.
enum class Layout { Xrgb32, Bgr24, Indexed8 };

// Makes a surface of w x h pixels, all zero, with a palette of 256 black entries when Indexed8.
// Null, with the reason in SDL_GetError, when the size is not positive or too large.
SDL_Surface* createSurface(Layout layout, int w, int h);

// Frees what createSurface made; null does nothing.
void freeSurface(SDL_Surface* surface);

// The colour key: pixels of exactly this value are left out when the surface is blitted.
void setColourKey(SDL_Surface* surface, bool keyed, std::uint32_t key);

// A colour's pixel value in the format: the nearest palette entry (the first of equals) for a
// palettised format, the channels in place for the others.
std::uint32_t mapRgb(const SDL_PixelFormat* format, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Fills the rectangle (the whole surface when null), clipped to the surface; 0, or -1 for a
// null surface.
int fillRect(SDL_Surface* surface, const SDL_Rect* rect, std::uint32_t pixel);

// Copies the source rectangle (all of source when null) to (target x, y), clipped to both
// surfaces, converting each pixel's colour and leaving out keyed pixels; the clipped target
// rectangle is written back. 0, or -1 when a surface is null.
int blit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
         SDL_Rect* targetRect);

// The colour of pixel (x, y), which must lie on the surface.
void readRgb(const SDL_Surface* surface, int x, int y, std::uint8_t& r, std::uint8_t& g,
             std::uint8_t& b);

}  // namespace web
