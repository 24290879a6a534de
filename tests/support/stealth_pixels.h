// Reading back what the stealth demo drew: exact pixel colours of a surface and of one cell.
#pragma once

#include "colour.h"
#include "surface_pixels.h"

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

// True when all 64 pixels of the 8 x 8 square of cell (x, y) have the colour.
inline bool stealthCellIs(SDL_Surface* surface, int cellX, int cellY, Colour colour) {
    for (int y = cellY * 8; y < cellY * 8 + 8; ++y) {
        for (int x = cellX * 8; x < cellX * 8 + 8; ++x) {
            if (colourAt(surface, x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}
