// Rectangle fill, pixel, line and bitmap copy on SDL surfaces.
#include "draw.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Scratch rectangles of the primitives, kept for the whole run and overwritten at every call.
SDL_Rect fillArea;
SDL_Rect pixelArea;
SDL_Rect blitSource;
SDL_Rect blitTarget;

void setRect(SDL_Rect& rect, int x, int y, int w, int h) {
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    rect.w = static_cast<Uint16>(w);
    rect.h = static_cast<Uint16>(h);
}

Uint32 mapColour(SDL_Surface* surface, Colour colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

}  // namespace

int fillRect(SDL_Surface* surface, int x, int y, int w, int h, Colour colour) {
    if (surface == nullptr) {
        return -1;
    }
    const Uint32 pixel = mapColour(surface, colour);
    setRect(fillArea, x, y, w, h);
    return SDL_FillRect(surface, &fillArea, pixel);
}

void plotPixel(SDL_Surface* surface, int x, int y, Colour colour) {
    if (surface == nullptr) {
        return;
    }
    const Uint32 pixel = mapColour(surface, colour);
    setRect(pixelArea, x, y, 1, 1);
    SDL_FillRect(surface, &pixelArea, pixel);
}

void drawLine(SDL_Surface* surface, int x1, int y1, int x2, int y2, Colour colour) {
    if (surface == nullptr) {
        return;
    }
    SDL_LockSurface(surface);
    int dx = x2 - x1;
    int dy = y2 - y1;
    if (std::abs(dx) > std::abs(dy)) {
        int x = x1;
        int endX = x2;
        float acc = static_cast<float>(y1);
        if (dx < 0) {
            x = x2;
            endX = x1;
            acc = static_cast<float>(y2);
            dx = -dx;
            dy = -dy;
        }
        const float step = static_cast<float>(dy) / static_cast<float>(dx);
        for (; x <= endX; ++x) {
            plotPixel(surface, x, static_cast<int>(acc), colour);
            acc = acc + step;
        }
    } else {
        int y = y1;
        int endY = y2;
        float acc = static_cast<float>(x1);
        if (dy < 0) {
            y = y2;
            endY = y1;
            acc = static_cast<float>(x2);
            dx = -dx;
            dy = -dy;
        }
        // A single point never uses the step, so 0 / 0 is not formed.
        const float step = dy != 0 ? static_cast<float>(dx) / static_cast<float>(dy) : 0.0f;
        for (; y <= endY; ++y) {
            plotPixel(surface, static_cast<int>(acc), y, colour);
            acc = acc + step;
        }
    }
    SDL_UnlockSurface(surface);
}

int blit(SDL_Surface* bitmap, SDL_Surface* target, int x, int y) {
    if (bitmap == nullptr || target == nullptr) {
        return -1;
    }
    setRect(blitSource, 0, 0, bitmap->w, bitmap->h);
    setRect(blitTarget, x, y, bitmap->w, bitmap->h);
    return SDL_UpperBlit(bitmap, &blitSource, target, &blitTarget);
}
