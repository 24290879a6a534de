// The search keys: the three demos' orders and the path cost alone.
#include "search_keys.h"

#include "heuristics.h"

float directionSignKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                       std::int32_t d, float /*newCost*/) {
    return directionSignHeuristic(x, y, goalX, goalY, d);
}

float distanceKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                  std::int32_t d, float /*newCost*/) {
    return static_cast<float>(euclideanHeuristic(x, y, goalX, goalY, d));
}

// The sum is formed in double and rounded once; adding two floats would round twice and can
// give a different key.
float astarKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
               std::int32_t d, float newCost) {
    return static_cast<float>(static_cast<double>(newCost) +
                              euclideanHeuristic(x, y, goalX, goalY, d));
}

float pathCostKey(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*goalX*/,
                  std::int32_t /*goalY*/, std::int32_t /*d*/, float newCost) {
    return newCost;
}
