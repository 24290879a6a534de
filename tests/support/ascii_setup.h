// Explorer grid setups written as rows of characters, in the symbols of ascii_grid.h, laid into
// the top left corner of the 32 x 20 grid; every cell outside the rows is a wall, so a small
// example searches exactly as it would on a grid of its own size (or, sized, is one).
#pragma once

#include "ascii_grid.h"
#include "grid_setup.h"

#include <algorithm>
#include <string>
#include <vector>

// The rows' cells, start and goal into the top left corner of setup.
inline void layAsciiRows(const std::vector<std::string>& rows, explorer::GridSetup& setup) {
    const AsciiGrid small = makeAsciiGrid(rows);
    for (std::int32_t y = 0; y < small.grid->height; ++y) {
        for (std::int32_t x = 0; x < small.grid->width; ++x) {
            const Cell& cell = small.grid->at(x, y);
            setup.at(x, y) = explorer::CellTerrain{cell.walkable, cell.terrainCost};
        }
    }
    setup.startX = small.startX;
    setup.startY = small.startY;
    setup.goalX = small.goalX;
    setup.goalY = small.goalY;
}

inline explorer::GridSetup makeAsciiSetup(const std::vector<std::string>& rows) {
    explorer::GridSetup setup;
    std::fill(setup.cells.begin(), setup.cells.end(), explorer::CellTerrain{0, 10.0f});
    layAsciiRows(rows, setup);
    return setup;
}

// The same rows as a grid of their own size, not laid into the demos' grid.
inline explorer::GridSetup makeSizedAsciiSetup(const std::vector<std::string>& rows) {
    explorer::GridSetup setup(static_cast<std::int32_t>(rows.at(0).size()),
                              static_cast<std::int32_t>(rows.size()));
    layAsciiRows(rows, setup);
    return setup;
}
