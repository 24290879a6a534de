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
