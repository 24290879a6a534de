// simple_heuristic_demo's variant: greedy best-first on the direction-sign score.
#include "search_variant.h"

#include "search_keys.h"

const char* const kWindowCaption = "Simple Heuristic Pathfinding Graphical Demonstration";

float searchKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                std::int32_t d, float newCost) {
    return directionSignKey(x, y, goalX, goalY, d, newCost);
}
