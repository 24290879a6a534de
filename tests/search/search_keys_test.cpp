// The search run with each key passed in: built without any program's variant unit, so the
// key-taking search needs no searchKey of a program.
#include "search_keys.h"
#include "grid_search.h"

#include "ascii_grid.h"
#include "search_log_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SearchKeys : public SearchLogTest {};

struct KeyCase {
    const char* name;
    SearchKeyFunction key;
    float goalCost;
};

// The straight way to the goal crosses weight-9 ground; the cheap way dips into the row
// below. Both greedy keys take the straight way; A* and the path cost alone find the cheap one
// (1.414214 + 1 + 1 + 1.414214 with every sum stored as a float).
struct KeyTableRow {
    int d;
    float newCost;
    float directionSign;
    float distance;
    float astar;
};

// Current cell (5, 5) with pathCost 2.0, goal (8, 2), plain ground: the worked key table, a
// column a key. Direction 6 tells the A* sum rounded once (9.0710688) from two floats added
// (9.0710678). The greedy keys give the same whatever the cost.
TEST_F(SearchKeys, GiveTheWorkedKeyTable) {
    const std::vector<KeyTableRow> rows = {
        {0, 3.0f, -1, 3.6055512f, 6.6055512f},
        {1, 3.0f, -1, 3.6055512f, 6.6055512f},
        {2, 3.0f, 1, 5.0f, 8.0f},
        {3, 3.0f, 1, 5.0f, 8.0f},
        {4, 3.4142141f, -2, 2.8284271f, 6.2426414f},
        {5, 3.4142141f, 0, 4.472136f, 7.8863502f},
        {6, 3.4142141f, 2, 5.6568542f, 9.0710688f},
        {7, 3.4142141f, 0, 4.472136f, 7.8863502f},
    };
    for (const KeyTableRow& row : rows) {
        for (const float cost : {row.newCost, 1000.0f}) {
            EXPECT_TRUE(sameFloat(row.directionSign, directionSignKey(5, 5, 8, 2, row.d, cost)))
                << "direction sign, d " << row.d << ", cost " << cost;
            EXPECT_TRUE(sameFloat(row.distance, distanceKey(5, 5, 8, 2, row.d, cost)))
                << "distance, d " << row.d << ", cost " << cost;
        }
        EXPECT_TRUE(sameFloat(row.astar, astarKey(5, 5, 8, 2, row.d, row.newCost)))
            << "A*, d " << row.d;
    }
}

struct GoalStep {
    int x, y, d;
    float newCost;
};

// A step onto the goal leaves no distance: the distance key is 0 and A* keys the cost alone.
TEST_F(SearchKeys, NeighbourThatIsTheGoalHasNoDistanceLeft) {
    // Each step lands on goal (4, 4).
    const std::vector<GoalStep> steps = {
        {4, 5, 0, 1.0f}, {3, 4, 1, 7.5f}, {5, 5, 7, 3.4142141f}, {3, 3, 5, 12.727926f}};
    for (const GoalStep& step : steps) {
        EXPECT_TRUE(sameFloat(0.0f, distanceKey(step.x, step.y, 4, 4, step.d, step.newCost)))
            << "distance, from (" << step.x << ", " << step.y << ") in direction " << step.d;
        EXPECT_TRUE(sameFloat(step.newCost, astarKey(step.x, step.y, 4, 4, step.d, step.newCost)))
            << "A*, from (" << step.x << ", " << step.y << ") in direction " << step.d;
    }
}

TEST_F(SearchKeys, GreedyKeysTakeTheHeavyGroundAndCostKeysTheCheapestRoute) {
    const std::vector<KeyCase> cases = {
        {"direction sign", directionSignKey, 28.0f},
        {"distance", distanceKey, 28.0f},
        {"A*", astarKey, 4.82842827f},
        {"path cost", pathCostKey, 4.82842827f},
    };
    for (const KeyCase& c : cases) {
        AsciiGrid map = makeAsciiGrid({"S999G", "....."});
        searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY, c.key);
        const Cell& goal = map.grid->at(map.goalX, map.goalY);
        EXPECT_EQ(goal.closed, 1) << c.name;
        EXPECT_TRUE(sameFloat(c.goalCost, goal.pathCost)) << c.name;
        takeStepLog();
    }
}

}  // namespace
