// astar_demo's variant: A*, the path cost plus the straight-line distance.
#include "search_variant.h"

#include "search_keys.h"

const char* const kWindowCaption = "A* Pathfinding Graphical Demonstration";

float searchKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                std::int32_t d, float newCost) {
    return astarKey(x, y, goalX, goalY, d, newCost);
}
