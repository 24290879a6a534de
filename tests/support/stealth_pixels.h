// Reading back what the stealth demo drew: exact pixel colours of a surface and of one cell.
#pragma once

#include "colour.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <ostream>

inline bool operator==(Colour a, Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Colour a, Colour b) {
    return !(a == b);
}
inline std::ostream& operator<<(std::ostream& out, Colour c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

inline Colour stealthPixel(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const auto* at =
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    Uint32 pixel = 0;
    std::memcpy(&pixel, at, static_cast<std::size_t>(bytesPerPixel));
    SDL_UnlockSurface(surface);
    Colour colour{0, 0, 0, 0};
    SDL_GetRGB(pixel, surface->format, &colour.r, &colour.g, &colour.b);
    return colour;
}

// True when all 64 pixels of the 8 x 8 square of cell (x, y) have the colour.
inline bool stealthCellIs(SDL_Surface* surface, int cellX, int cellY, Colour colour) {
    for (int y = cellY * 8; y < cellY * 8 + 8; ++y) {
        for (int x = cellX * 8; x < cellX * 8 + 8; ++x) {
            if (stealthPixel(surface, x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}
