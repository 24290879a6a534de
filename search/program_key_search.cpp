// searchGrid in the order of the program's searchKey. A unit of its own, so that a program
// which passes its keys explicitly links no searchKey.
#include "grid_search.h"

#include "search_variant.h"

void searchGrid(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                std::int32_t goalY) {
    searchGrid(grid, startX, startY, goalX, goalY, searchKey);
}
