// astar_demo's variant: its caption, its key, and its log on the 4 x 2 grid.
#include "grid_search.h"
#include "search_variant.h"

#include "ascii_grid.h"
#include "search_log_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class AStarVariant : public SearchLogTest {};

TEST_F(AStarVariant, CaptionNamesTheProgram) {
    EXPECT_STREQ(kWindowCaption, "A* Pathfinding Graphical Demonstration");
}

struct KeyRow {
    int d;
    float newCost;
    float key;
};

// Current cell (5, 5) with pathCost 2.0, goal (8, 2), plain ground. Direction 6 tells a sum
// rounded once (9.0710688) from two floats added (9.0710678).
TEST_F(AStarVariant, KeyIsTheCostPlusTheNeighboursDistanceRoundedOnce) {
    const std::vector<KeyRow> rows = {
        {0, 3.0f, 6.6055512f},
        {1, 3.0f, 6.6055512f},
        {2, 3.0f, 8.0f},
        {3, 3.0f, 8.0f},
        {4, 3.4142141f, 6.2426414f},
        {5, 3.4142141f, 7.8863502f},
        {6, 3.4142141f, 9.0710688f},
        {7, 3.4142141f, 7.8863502f},
    };
    for (const KeyRow& row : rows) {
        EXPECT_TRUE(sameFloat(row.key, searchKey(5, 5, 8, 2, row.d, row.newCost))) << "d " << row.d;
    }
}

struct GoalStep {
    int x, y, d;
    float newCost;
};

TEST_F(AStarVariant, NeighbourThatIsTheGoalGetsItsCostAsKey) {
    // Each step lands on goal (4, 4).
    const std::vector<GoalStep> steps = {
        {4, 5, 0, 1.0f}, {3, 4, 1, 7.5f}, {5, 5, 7, 3.4142141f}, {3, 3, 5, 12.727926f}};
    for (const GoalStep& step : steps) {
        EXPECT_TRUE(sameFloat(step.newCost, searchKey(step.x, step.y, 4, 4, step.d, step.newCost)))
            << "from (" << step.x << ", " << step.y << ") in direction " << step.d;
    }
}

// Before record 19 the heap holds (1,1), (0,1) and (2,1) with key 3.4142141: the heap's tie
// order takes (1,1) first, whose expansion adds nothing, then the goal.
TEST_F(AStarVariant, FourByTwoGridGivesItsWorkedLogPathAndCost) {
    AsciiGrid map = makeAsciiGrid({"...S", "G..."});
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    const std::vector<std::string> expected = {
        "Open (3,0)",             // 1
        "Close (3,0)",            // 2
        "Open (3,1)",             // 3
        "Parent (3,1) <- (3,0)",  // 4
        "Open (2,0)",             // 5
        "Parent (2,0) <- (3,0)",  // 6
        "Open (2,1)",             // 7
        "Parent (2,1) <- (3,0)",  // 8
        "Close (2,0)",            // 9
        "Open (1,0)",             // 10
        "Parent (1,0) <- (2,0)",  // 11
        "Open (1,1)",             // 12
        "Parent (1,1) <- (2,0)",  // 13
        "Close (1,0)",            // 14
        "Open (0,0)",             // 15
        "Parent (0,0) <- (1,0)",  // 16
        "Open (0,1)",             // 17
        "Parent (0,1) <- (1,0)",  // 18
        "Close (1,1)",            // 19
        "Close (0,1)",            // 20
    };
    EXPECT_TRUE(logMatches(expected, describeSteps(takeStepLog())));

    const std::vector<std::pair<int, int>> path = {{0, 1}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(pathFrom(*map.grid, 0, 1), path);
    EXPECT_TRUE(sameFloat(3.4142141f, map.grid->at(0, 1).pathCost));
}

}  // namespace
