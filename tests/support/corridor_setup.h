// A grid of another size than the demos' for the tests of any size: a long corridor of
// columns x rows with a wall down the middle and a door in its top row, the start and the goal
// in the two bottom corners, so a search must go up and round.
#pragma once

#include "grid_setup.h"

#include <cstdint>

namespace test_support {

inline explorer::GridSetup corridorSetup(std::int32_t columns, std::int32_t rows) {
    explorer::GridSetup setup(columns, rows);
    for (std::int32_t y = 1; y < rows; ++y) {
        setup.at(columns / 2 - 2, y) = explorer::CellTerrain{0, 10.0f};
    }
    setup.startX = columns - 1;
    setup.startY = rows - 1;
    setup.goalX = 0;
    setup.goalY = rows - 1;
    return setup;
}

}  // namespace test_support
