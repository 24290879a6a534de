// complex_heuristic_demo's variant: greedy best-first on the straight-line distance.
#include "search_variant.h"

#include "heuristics.h"

const char* const kWindowCaption = "Complex Heuristic Pathfinding Graphical Demonstration";

// Greedy: the neighbour's distance to the goal alone, rounded to a 32-bit key.
float searchKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                std::int32_t d, float /*newCost*/) {
    return static_cast<float>(euclideanHeuristic(x, y, goalX, goalY, d));
}
