// Reads pixels back from an SDL surface of any depth, for tests that check what was drawn.
#pragma once

#include "colour.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <vector>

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

// Every row of the surface, without the padding at the ends of the rows.
inline std::vector<Uint8> surfaceRows(SDL_Surface* surface) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(surface->w) * surface->format->BytesPerPixel;
    std::vector<Uint8> rows(rowBytes * static_cast<std::size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, rowBytes);
    }
    SDL_UnlockSurface(surface);
    return rows;
}

// The colour at (x, y), with 0 in the unused byte.
inline Colour colourAt(SDL_Surface* surface, int x, int y) {
    Colour colour{0, 0, 0, 0};
    SDL_GetRGB(pixelAt(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b);
    return colour;
}
