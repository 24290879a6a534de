// Reading back what the stealth demo drew: exact pixel colours of a surface and of one cell.
#pragma once

#include "colour.h"
#include "colour_equality.h"
#include "surface_pixels.h"

#include <SDL.h>

#include <cstdint>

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
