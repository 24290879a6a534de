// The ordering heuristics of the searches: straight-line distance and the direction score.
#pragma once

#include "grid.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Straight-line distance between two cells; the squares are formed as 32-bit integers.
// Defined here so that the planner's inner loop inlines it.
inline double euclideanDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    const std::int32_t dy = y1 - y2;
    const std::int32_t dx = x1 - x2;
    return std::sqrt(static_cast<double>(dy * dy) + static_cast<double>(dx * dx));
}

// The distances the explorer can put in place of the straight line, each from (x1, y1) to
// (x2, y2) on open ground of weight 1. Octile takes the diagonal steps at the searches' own
// factor, so it is the exact cost of the cheapest route when nothing is in the way.
namespace search {

inline double octileDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = std::abs(x1 - x2);
    const std::int32_t dy = std::abs(y1 - y2);
    const std::int32_t straight = dx > dy ? dx - dy : dy - dx;
    const std::int32_t diagonal = dx > dy ? dy : dx;
    return static_cast<double>(straight) +
           static_cast<double>(diagonal) * static_cast<double>(kStepCosts[kDirectionCount - 1]);
}

inline double chebyshevDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    const std::int32_t dx = std::abs(x1 - x2);
    const std::int32_t dy = std::abs(y1 - y2);
    return static_cast<double>(dx > dy ? dx : dy);
}

inline double manhattanDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    return static_cast<double>(std::abs(x1 - x2) + std::abs(y1 - y2));
}

inline double zeroDistance(std::int32_t /*x1*/, std::int32_t /*y1*/, std::int32_t /*x2*/,
                           std::int32_t /*y2*/) {
    return 0.0;
}

}  // namespace search

// Distance from the neighbour of (x, y) in direction d, not from (x, y), to the goal.
double euclideanHeuristic(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                          std::int32_t d);

// Scores the step from (x, y) in direction d by whether it closes in on the goal on each axis:
// -1 per axis that gets closer, +1 per axis that gets farther (or leaves the goal's line),
// giving -2 ... 2. Distance plays no part.
float directionSignHeuristic(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                             std::int32_t d);
