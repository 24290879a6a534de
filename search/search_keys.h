// The orders the grid search can take its open list in: one key function per search.
#pragma once

#include <cstdint>

// The key of the entry pushed for the neighbour of (x, y) in direction d, whose new pathCost,
// as stored, is newCost. Smaller keys come out first.
using SearchKeyFunction = float (*)(std::int32_t x, std::int32_t y, std::int32_t goalX,
                                    std::int32_t goalY, std::int32_t d, float newCost);

// Greedy: the cost plays no part in the order, only how the step faces the goal.
float directionSignKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                       std::int32_t d, float newCost);

// Greedy: the neighbour's distance to the goal alone, rounded to a 32-bit key.
float distanceKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                  std::int32_t d, float newCost);

// A*: the path cost plus the neighbour's distance to the goal.
float astarKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
               std::int32_t d, float newCost);

// The path cost alone, which makes the search a uniform-cost (Dijkstra) search: the goal is
// closed at the cheapest cost the moves allow.
float pathCostKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                  std::int32_t d, float newCost);
