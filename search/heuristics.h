// The ordering heuristics of the searches: straight-line distance and the direction score.
#pragma once

#include <cmath>
#include <cstdint>

// Straight-line distance between two cells; the squares are formed as 32-bit integers.
// Defined here so that the planner's inner loop inlines it.
inline double euclideanDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    const std::int32_t dy = y1 - y2;
    const std::int32_t dx = x1 - x2;
    return std::sqrt(static_cast<double>(dy * dy) + static_cast<double>(dx * dx));
}

// Distance from the neighbour of (x, y) in direction d, not from (x, y), to the goal.
double euclideanHeuristic(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                          std::int32_t d);

// Scores the step from (x, y) in direction d by whether it closes in on the goal on each axis:
// -1 per axis that gets closer, +1 per axis that gets farther (or leaves the goal's line),
// giving -2 ... 2. Distance plays no part.
float directionSignHeuristic(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                             std::int32_t d);
