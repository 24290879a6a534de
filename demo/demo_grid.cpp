// Storage of the demos' grid and its two demo-wide resets.
#include "demo_grid.h"

// Holds the grid and two sweeps over it, one writing only terrain and the other only search marks.
Grid demoGrid(kGridWidth, kGridHeight);

void resetTerrain() {
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            Cell& cell = demoGrid.at(x, y);
            cell.walkable = 1;
            cell.terrainCost = 1.0f;
        }
    }
}

void resetMarks() {
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            Cell& cell = demoGrid.at(x, y);
            cell.closed = 0;
            cell.open = 0;
            // -1 means no parent, since 0 is a valid column and row.
            cell.parentX = -1;
            cell.parentY = -1;
        }
    }
}
