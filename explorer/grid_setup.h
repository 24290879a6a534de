// What a learner sets up before a search: the terrain of the 32 x 20 grid, the start and the
// goal. A value, so traces and files can hold and compare it.
#pragma once

#include "demo_grid.h"

#include <array>
#include <cstdint>

class Grid;

namespace explorer {

struct CellTerrain {
    std::uint8_t walkable = 1;  // exactly 1 is passable, as the searches read it
    float weight = 1.0f;        // terrainCost

    bool operator==(const CellTerrain& other) const {
        return walkable == other.walkable && weight == other.weight;
    }
};

struct GridSetup {
    std::array<CellTerrain, kGridWidth * kGridHeight> cells{};
    std::int32_t startX = -1;  // -1 = not placed
    std::int32_t startY = -1;
    std::int32_t goalX = -1;
    std::int32_t goalY = -1;

    CellTerrain& at(std::int32_t x, std::int32_t y) { return cells[x + y * kGridWidth]; }
    const CellTerrain& at(std::int32_t x, std::int32_t y) const {
        return cells[x + y * kGridWidth];
    }
    bool hasStart() const { return startX != -1 && startY != -1; }
    bool hasGoal() const { return goalX != -1 && goalY != -1; }
    bool operator==(const GridSetup& other) const;
    bool operator!=(const GridSetup& other) const { return !(*this == other); }
};

// The terrain of a 32 x 20 grid into its cells, whose search state is cleared.
void copyTerrain(const GridSetup& setup, Grid& grid);

// What the demos' editing holds now: demoGrid's terrain, appState's start and goal.
GridSetup captureDemoSetup();

// The other way: the terrain into demoGrid (search state cleared), start and goal into appState.
void installDemoSetup(const GridSetup& setup);

}  // namespace explorer
