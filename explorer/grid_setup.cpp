// Moving a grid setup in and out of the demos' grid and state.
#include "grid_setup.h"

#include "app_state.h"
#include "grid.h"

#include <cassert>

namespace explorer {

// Weights compare as exact floats with no tolerance, so a NaN weight makes a setup unequal even to
// itself.
bool GridSetup::operator==(const GridSetup& other) const {
    return cells == other.cells && startX == other.startX && startY == other.startY &&
           goalX == other.goalX && goalY == other.goalY;
}

void copyTerrain(const GridSetup& setup, Grid& grid) {
    // The loops below run on the constants, not on the grid's own size, so the caller must pass a
    // matching grid; with NDEBUG defined nothing checks it.
    assert(grid.width == kGridWidth && grid.height == kGridHeight);
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            Cell& cell = grid.at(x, y);
            cell.walkable = setup.at(x, y).walkable;
            cell.terrainCost = setup.at(x, y).weight;
        }
    }
    // Comes after the terrain is written, so no search state outlives the ground it was computed
    // on.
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
    // An unplaced marker's -1 is carried over unchanged, here and in installDemoSetup.
    setup.startX = appState.startX;
    setup.startY = appState.startY;
    setup.goalX = appState.goalX;
    setup.goalY = appState.goalY;
    return setup;
}

void installDemoSetup(const GridSetup& setup) {
    copyTerrain(setup, demoGrid);
    appState.startX = setup.startX;
    appState.startY = setup.startY;
    appState.goalX = setup.goalX;
    appState.goalY = setup.goalY;
}

}  // namespace explorer
