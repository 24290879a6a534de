// The search run with each key passed in: built without any program's variant unit, so the
// key-taking search needs no searchKey of a program.
#include "search_keys.h"
#include "grid_search.h"

#include "ascii_grid.h"
#include "search_log_support.h"
#include "worked_key_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SearchKeys : public SearchLogTest {};

// The worked key table, a column a key. The greedy keys give the same whatever the cost.
TEST_F(SearchKeys, GiveTheWorkedKeyTable) {
    using namespace worked_keys;
    for (const Row& row : kRows) {
        for (const float cost : {row.newCost, 1000.0f}) {
            EXPECT_TRUE(sameFloat(row.directionSign,
                                  directionSignKey(kFromX, kFromY, kGoalX, kGoalY, row.d, cost)))
                << "direction sign, d " << row.d << ", cost " << cost;
            EXPECT_TRUE(
                sameFloat(row.distance, distanceKey(kFromX, kFromY, kGoalX, kGoalY, row.d, cost)))
                << "distance, d " << row.d << ", cost " << cost;
        }
        EXPECT_TRUE(
            sameFloat(row.astar, astarKey(kFromX, kFromY, kGoalX, kGoalY, row.d, row.newCost)))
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

struct KeyCase {
    const char* name;
    SearchKeyFunction key;
    float goalCost;
};

// The straight way to the goal crosses weight-9 ground; the cheap way dips into the row
// below. Both greedy keys take the straight way; A* and the path cost alone find the cheap one
// (1.414214 + 1 + 1 + 1.414214 with every sum stored as a float).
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
