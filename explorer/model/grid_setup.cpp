// Moving a grid setup in and out of the demos' grid and state.
#include "grid_setup.h"

#include "app_state.h"
#include "grid.h"

#include <cassert>
#include <cstdio>

namespace explorer {

// Carries terrain, start and goal between a GridSetup and the demos' globals, demoGrid and
// appState. copyTerrain fills a Grid of equal size and ends by clearing its search state;
// installDemoSetup builds on it, and captureDemoSetup reads the same fields back. Setups compare
// by size, cells and both ends, with weights matched exactly.
bool GridSetup::operator==(const GridSetup& other) const {
    return width == other.width && height == other.height && cells == other.cells &&
           startX == other.startX && startY == other.startY && goalX == other.goalX &&
           goalY == other.goalY;
}

void copyTerrain(const GridSetup& setup, Grid& grid) {
    assert(grid.width == setup.width && grid.height == setup.height);
    const std::size_t count = setup.cellCount();
    // One flat index serves both arrays, so the caller must pass a grid of the setup's size.
    for (std::size_t i = 0; i < count; ++i) {
        grid.cells[i].walkable = setup.cells[i].walkable;
        grid.cells[i].terrainCost = setup.cells[i].weight;
    }
    resetSearchState(grid);
}

GridSetup captureDemoSetup() {
    GridSetup setup;
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            const Cell& cell = demoGrid.at(x, y);
            setup.at(x, y) = CellTerrain{cell.walkable, cell.terrainCost};
        }
    }
    setup.startX = appState.startX;
    setup.startY = appState.startY;
    setup.goalX = appState.goalX;
    setup.goalY = appState.goalY;
    return setup;
}

void installDemoSetup(const GridSetup& setup) {
    assert(setup.isDemoSize() && "demoGrid holds the demos' size only");
    copyTerrain(setup, demoGrid);
    appState.startX = setup.startX;
    appState.startY = setup.startY;
    appState.goalX = setup.goalX;
    appState.goalY = setup.goalY;
}

bool groundWeighsOne(const GridSetup& setup, const char* key, std::string& refusal) {
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const CellTerrain& cell = setup.at(x, y);
            // Only passable cells count, so a wall's weight of 10 doesn't refuse a grid. The
            // refusal text is written only on failure.
            if (cell.walkable == 1 && cell.weight != 1.0f) {
                char weight[32];
                // %g drops needless zeros: 2.0 reads "2" and 2.5 stays "2.5".
                std::snprintf(weight, sizeof weight, "%g", static_cast<double>(cell.weight));
                refusal = std::string(key) + " takes grids whose ground all weighs 1; cell (" +
                          std::to_string(x) + ", " + std::to_string(y) + ") weighs " + weight;
                return false;
            }
        }
    }
    return true;
}

}  // namespace explorer
