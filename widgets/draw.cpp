// Rectangle fill, pixel, line and bitmap copy on SDL surfaces.
#include "draw.h"

#include "pixel_writer.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// Scratch rectangles of the primitives, kept for the whole run and overwritten at every call.
SDL_Rect fillArea;
SDL_Rect blitSource;
SDL_Rect blitTarget;

void setRect(SDL_Rect& rect, int x, int y, int w, int h) {
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
}

// A line walked one pixel a step along its longer axis, from the end with the smaller
// coordinate there, the other coordinate moving by the slope and cut to a whole pixel;
// put(along, across) draws each pixel.
template <typename Put>
void stepAlongLongerAxis(int along1, int across1, int along2, int across2, Put put) {
    int along = along1;
    int end = along2;
    float acc = static_cast<float>(across1);
    int dAlong = along2 - along1;
    int dAcross = across2 - across1;
    if (dAlong < 0) {
        along = along2;
        end = along1;
        acc = static_cast<float>(across2);
        dAlong = -dAlong;
        dAcross = -dAcross;
    }
    // A single point never uses the step, so 0 / 0 is not formed.
    const float step =
        dAlong != 0 ? static_cast<float>(dAcross) / static_cast<float>(dAlong) : 0.0f;
    for (; along <= end; ++along) {
        put(along, static_cast<int>(acc));
        acc = acc + step;
    }
}

}  // namespace

namespace widgets {

std::uint32_t mapColour(SDL_Surface* surface, Colour colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

int fillMapped(SDL_Surface* surface, int x, int y, int w, int h, std::uint32_t pixel) {
    if (surface == nullptr) {
        return -1;
    }
    setRect(fillArea, x, y, w, h);
    return fillClipped(surface, &fillArea, pixel);
}

int fillSurface(SDL_Surface* surface, Colour colour) {
    if (surface == nullptr) {
        return -1;
    }
    return fillClipped(surface, nullptr, mapColour(surface, colour));
}

LinePen::SurfaceLock::SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    if (surface_ != nullptr) {
        SDL_LockSurface(surface_);
    }
}

LinePen::SurfaceLock::~SurfaceLock() {
    if (surface_ != nullptr) {
        SDL_UnlockSurface(surface_);
    }
}

LinePen::LinePen(SDL_Surface* surface, Colour colour)
    : lock_(surface),
      access_(surface),
      pixel_(surface != nullptr ? mapColour(surface, colour) : 0) {}

void LinePen::line(int x1, int y1, int x2, int y2) {
    if (!access_.writable()) {
        return;
    }
    if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
        stepAlongLongerAxis(x1, y1, x2, y2, [&](int x, int y) { access_.put(x, y, pixel_); });
    } else {
        stepAlongLongerAxis(y1, x1, y2, x2, [&](int y, int x) { access_.put(x, y, pixel_); });
    }
}

}  // namespace widgets

int fillRect(SDL_Surface* surface, int x, int y, int w, int h, Colour colour) {
    if (surface == nullptr) {
        return -1;
    }
    return widgets::fillMapped(surface, x, y, w, h, widgets::mapColour(surface, colour));
}

void plotPixel(SDL_Surface* surface, int x, int y, Colour colour) {
    if (surface == nullptr) {
        return;
    }
    widgets::PixelAccess access(surface);
    if (access.writable()) {
        access.put(x, y, widgets::mapColour(surface, colour));
    }
}

void drawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Colour colour) {
    widgets::LinePen(surface, colour).line(x1, y1, x2, y2);
}

int blit(SDL_Surface* bitmap, SDL_Surface* target, int x, int y) {
    if (bitmap == nullptr || target == nullptr) {
        return -1;
    }
    if (widgets::copyBitmap(bitmap, target, x, y)) {
        return 0;
    }
    setRect(blitSource, 0, 0, bitmap->w, bitmap->h);
    setRect(blitTarget, x, y, bitmap->w, bitmap->h);
    return SDL_UpperBlit(bitmap, &blitSource, target, &blitTarget);
}
