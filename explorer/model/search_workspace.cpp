// The reused search state: a full load once, then only the touched cells cleared.
#include "search_workspace.h"

#include "grid_setup.h"

#include <cassert>
#include <cstddef>

namespace explorer {

namespace {

// Room for the start's neighbourhood before the heap first grows, as the engine's own list.
constexpr std::int32_t kOpenListStart = 1024;

}  // namespace

SearchWorkspace::SearchWorkspace(std::int32_t width, std::int32_t height)
    : grid_(width, height), openList_(kOpenListStart, HeapEntryOrder{}) {}

void SearchWorkspace::load(const GridSetup& setup) {
    copyTerrain(setup, grid_);
    touched_.clear();
}

void SearchWorkspace::load(const Grid& terrain) {
    assert(terrain.width == grid_.width && terrain.height == grid_.height);
    const std::size_t count =
        static_cast<std::size_t>(grid_.width) * static_cast<std::size_t>(grid_.height);
    for (std::size_t i = 0; i < count; ++i) {
        grid_.cells[i].walkable = terrain.cells[i].walkable;
        grid_.cells[i].terrainCost = terrain.cells[i].terrainCost;
    }
    resetSearchState(grid_);
    touched_.clear();
}

void SearchWorkspace::clearTouched() {
    for (const std::uint32_t index : touched_) {
        Cell& cell = grid_.cells[index];
        cell.closed = 0;
        cell.open = 0;
        cell.pathCost = 0.0f;
        cell.parentX = -1;
        cell.parentY = -1;
    }
    touched_.clear();
}

}  // namespace explorer
