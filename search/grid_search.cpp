// The demos' best-first search over the grid: the shared engine with the demos' move rules.
#include "grid_search.h"

#include "grid_search_engine.h"

void searchGrid(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                std::int32_t goalY, SearchKeyFunction keyFunction) {
    search::searchGridWith(grid, startX, startY, goalX, goalY, keyFunction, search::MoveRules{});
}
