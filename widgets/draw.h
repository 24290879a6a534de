// Drawing primitives over any SDL surface. Colours are mapped to the surface's format at every
// call (a pen's once, for all its lines); whatever falls outside the surface's clip rectangle
// is dropped, by SDL's rules. A null surface or bitmap draws nothing. Every pixel is written by
// our own code into the surface's memory, except a blit that needs a conversion of pixel
// formats, which SDL does.
#pragma once

#include "colour.h"
#include "pixel_writer.h"

#include <cstdint>

// SDL_FillRect's status: 0 on success, -1 on failure (also for a null surface).
int fillRect(SDL_Surface* surface, int x, int y, int w, int h, Colour colour);

// One of the system's named primitives; nothing in the programs plots single pixels, its tests do.
void plotPixel(SDL_Surface* surface, int x, int y, Colour colour);

// A digital differential analyser along the longer axis, both end points included; the
// minor coordinate is accumulated in single precision and truncated toward zero.
void drawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Colour colour);

// Copies the whole bitmap with its top left corner at (x, y), honouring its colour key.
// SDL_UpperBlit's status: 0 on success, negative on failure (also for a null surface).
int blit(SDL_Surface* bitmap, SDL_Surface* target, int x, int y);

namespace widgets {

// The surface's pixel value of a colour, as the primitives map it.
std::uint32_t mapColour(SDL_Surface* surface, Colour colour);

// fillRect with a colour already mapped to the surface's format, for callers that fill many
// rectangles in a few colours.
int fillMapped(SDL_Surface* surface, int x, int y, int w, int h, std::uint32_t pixel);

// Fills the whole clip rectangle, as SDL_FillRect without a rectangle does.
int fillSurface(SDL_Surface* surface, Colour colour);

// drawLine for many lines of one colour, for pictures of thousands of short lines: each line
// gets drawLine's pixels, while the surface is locked and the colour mapped once for all of
// them. The lines are drawn while the pen lives; a null surface draws nothing.
class LinePen {
public:
    LinePen(SDL_Surface* surface, Colour colour);
    LinePen(const LinePen&) = delete;
    LinePen& operator=(const LinePen&) = delete;

    void line(int x1, int y1, int x2, int y2);

private:
    // Taken before the pixels and given back after them, as drawLine does.
    class SurfaceLock {
    public:
        explicit SurfaceLock(SDL_Surface* surface);
        ~SurfaceLock();
        SurfaceLock(const SurfaceLock&) = delete;
        SurfaceLock& operator=(const SurfaceLock&) = delete;

    private:
        SDL_Surface* surface_;
    };

    SurfaceLock lock_;
    PixelAccess access_;
    Uint32 pixel_;
};

}  // namespace widgets
