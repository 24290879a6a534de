// Reads pixels back from an SDL surface of any depth, for tests that check what was drawn.
#pragma once

#include "colour.h"

#include <SDL.h>

#include <cstring>

// The raw pixel value at (x, y), as the surface's format stores it.
inline Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const auto* at =
        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    Uint32 value = 0;
    std::memcpy(&value, at, static_cast<std::size_t>(bytesPerPixel));
    SDL_UnlockSurface(surface);
    return value;
}

// The colour at (x, y), with 0 in the unused byte.
inline Colour colourAt(SDL_Surface* surface, int x, int y) {
    Colour colour{0, 0, 0, 0};
    SDL_GetRGB(pixelAt(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b);
    return colour;
}
