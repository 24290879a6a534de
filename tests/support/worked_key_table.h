// The hand-worked keys of the eight steps from one cell, for the tests of the heuristics and of
// the searches' keys: from cell (5, 5) with pathCost 2.0 toward goal (8, 2), every terrainCost
// 1.0. Each value is the 32-bit key, worked by hand, not computed by the code under test.
#pragma once

#include <cstdint>

namespace worked_keys {

constexpr std::int32_t kFromX = 5;
constexpr std::int32_t kFromY = 5;
constexpr std::int32_t kGoalX = 8;
constexpr std::int32_t kGoalY = 2;

struct Row {
    std::int32_t d;
    float newCost;        // 2.0 plus the step, stored as a float
    float directionSign;  // the per-axis score
    float distance;       // the neighbour's straight-line distance to the goal, as a float
    float astar;          // newCost plus that distance, the sum rounded once
};

// Direction 6 tells the A* sum rounded once (9.0710688) from two floats added (9.0710678).
constexpr Row kRows[] = {
    {0, 3.0f, -1, 3.6055512f, 6.6055512f},
    {1, 3.0f, -1, 3.6055512f, 6.6055512f},
    {2, 3.0f, 1, 5.0f, 8.0f},
    {3, 3.0f, 1, 5.0f, 8.0f},
    {4, 3.4142141f, -2, 2.8284271f, 6.2426414f},
    {5, 3.4142141f, 0, 4.472136f, 7.8863502f},
    {6, 3.4142141f, 2, 5.6568542f, 9.0710688f},
    {7, 3.4142141f, 0, 4.472136f, 7.8863502f},
};

}  // namespace worked_keys
