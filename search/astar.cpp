// astar_demo's variant: A*, the path cost plus the straight-line distance.
#include "search_variant.h"

#include "heuristics.h"

const char* const kWindowCaption = "A* Pathfinding Graphical Demonstration";

// The sum is formed in double and rounded once; adding two floats would round twice and can
// give a different key.
float searchKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                std::int32_t d, float newCost) {
    return static_cast<float>(static_cast<double>(newCost) +
                              euclideanHeuristic(x, y, goalX, goalY, d));
}
