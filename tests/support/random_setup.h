// Random explorer grids for the tests that run many searches: walls at a share, ground of a few
// whole weights, start and goal anywhere on plain ground.
#pragma once

#include "grid_setup.h"

#include <cstdint>
#include <random>

namespace test_support {

// wallPercent of the cells are walls; the ground weighs 1 to levels.
inline explorer::GridSetup randomSetup(std::mt19937& random, int wallPercent, int levels) {
    explorer::GridSetup setup;
    for (explorer::CellTerrain& cell : setup.cells) {
        cell = static_cast<int>(random() % 100) < wallPercent
                   ? explorer::CellTerrain{0, 10.0f}
                   : explorer::CellTerrain{
                         1, static_cast<float>(1 + random() % static_cast<unsigned>(levels))};
    }
    setup.startX = static_cast<std::int32_t>(random() % kGridWidth);
    setup.startY = static_cast<std::int32_t>(random() % kGridHeight);
    setup.goalX = static_cast<std::int32_t>(random() % kGridWidth);
    setup.goalY = static_cast<std::int32_t>(random() % kGridHeight);
    setup.at(setup.startX, setup.startY) = explorer::CellTerrain{1, 1.0f};
    setup.at(setup.goalX, setup.goalY) = explorer::CellTerrain{1, 1.0f};
    return setup;
}

}  // namespace test_support
