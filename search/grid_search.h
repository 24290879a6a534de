// The best-first grid search of the pathfinding demos, which logs every step it takes.
#pragma once

#include "search_keys.h"

#include <cstdint>

class Grid;

// Searches grid from the start to the goal in the order of keyFunction. Leaves closed,
// pathCost and the parent links in the cells and appends a record of every step to stepLog.
// The start must lie inside the grid; the goal is only compared with cells.
void searchGrid(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                std::int32_t goalY, SearchKeyFunction keyFunction);

// The same search in the order of the program's own searchKey (its variant unit).
void searchGrid(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                std::int32_t goalY);
