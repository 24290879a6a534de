// Straight-line distance and the sign-based direction score.
#include "heuristics.h"

#include "grid.h"

#include <cstdlib>

double euclideanHeuristic(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                          std::int32_t d) {
    const NeighbourOffset step = kNeighbourOffsets[d];
    return euclideanDistance(x + step.dx, y + step.dy, goalX, goalY);
}

namespace {

// -1 when the step closes in on the goal along one axis, +1 when it moves away, 0 when the
// distance on that axis stays. A step along an axis the cell already shares with the goal
// moves away on it.
float axisScore(std::int32_t from, std::int32_t step, std::int32_t goal) {
    const std::int32_t before = std::abs(goal - from);
    const std::int32_t after = std::abs(goal - (from + step));
    if (before > after) {
        return -1.0f;
    }
    if (before < after) {
        return 1.0f;
    }
    return 0.0f;
}

}  // namespace

float directionSignHeuristic(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                             std::int32_t d) {
    const NeighbourOffset step = kNeighbourOffsets[d];
    return axisScore(x, step.dx, goalX) + axisScore(y, step.dy, goalY);
}
