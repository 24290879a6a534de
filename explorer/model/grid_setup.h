// What a learner sets up before a search: the terrain of a grid (the demos' 32 x 20 unless a
// file gives another size), the start and the goal. A value, so traces and files can hold and
// compare it.
#pragma once

#include "demo_grid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Grid;

namespace explorer {

struct CellTerrain {
    std::uint8_t walkable = 1;  // exactly 1 is passable, as the searches read it
    float weight = 1.0f;        // terrainCost

    bool operator==(const CellTerrain& other) const {
        return walkable == other.walkable && weight == other.weight;
    }
};

// The largest grid, a side: what a file may give, and what the traces' cell numbers hold.
constexpr std::int32_t kLargestGridSide = 2048;

struct GridSetup {
    // Plain ground of weight 1, no start, no goal.
    GridSetup() : GridSetup(kGridWidth, kGridHeight) {}
    GridSetup(std::int32_t columns, std::int32_t rows)
        : width(columns),
          height(rows),
          cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {}

    std::int32_t width;
    std::int32_t height;
    std::vector<CellTerrain> cells;  // row-major, cell (x, y) at x + y * width
    std::int32_t startX = -1;        // -1 = not placed
    std::int32_t startY = -1;
    std::int32_t goalX = -1;
    std::int32_t goalY = -1;

    std::size_t indexOf(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    CellTerrain& at(std::int32_t x, std::int32_t y) { return cells[indexOf(x, y)]; }
    const CellTerrain& at(std::int32_t x, std::int32_t y) const { return cells[indexOf(x, y)]; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    std::size_t cellCount() const { return cells.size(); }
    // The demos' grid, which their editing and renderer hold.
    bool isDemoSize() const { return width == kGridWidth && height == kGridHeight; }
    bool hasStart() const { return startX != -1 && startY != -1; }
    bool hasGoal() const { return goalX != -1 && goalY != -1; }
    bool operator==(const GridSetup& other) const;
    bool operator!=(const GridSetup& other) const { return !(*this == other); }
};

// The terrain into the cells of a grid of the same size, whose search state is cleared.
void copyTerrain(const GridSetup& setup, Grid& grid);

// What the demos' editing holds now: demoGrid's terrain, appState's start and goal.
GridSetup captureDemoSetup();

// The other way, for a setup of the demos' size: the terrain into demoGrid (search state
// cleared), start and goal into appState.
void installDemoSetup(const GridSetup& setup);

// False, with "KEY takes grids whose ground all weighs 1; cell (x, y) weighs w" for the first
// such cell, for the keys whose moves all cost the same.
bool groundWeighsOne(const GridSetup& setup, const char* key, std::string& refusal);

}  // namespace explorer
