// complex_heuristic_demo's variant: its caption, its key, and its log on the 4 x 2 grid.
#include "grid_search.h"
#include "search_variant.h"

#include "ascii_grid.h"
#include "search_log_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ComplexHeuristicVariant : public SearchLogTest {};

TEST_F(ComplexHeuristicVariant, CaptionNamesTheProgram) {
    EXPECT_STREQ(kWindowCaption, "Complex Heuristic Pathfinding Graphical Demonstration");
}

struct KeyRow {
    int d;
    float newCost;
    float key;
};

// Current cell (5, 5) with pathCost 2.0, goal (8, 2), plain ground.
TEST_F(ComplexHeuristicVariant, KeyIsTheNeighboursDistanceToTheGoalWhateverTheCost) {
    const std::vector<KeyRow> rows = {
        {0, 3.0f, 3.6055512f},
        {1, 3.0f, 3.6055512f},
        {2, 3.0f, 5.0f},
        {3, 3.0f, 5.0f},
        {4, 3.4142141f, 2.8284271f},
        {5, 3.4142141f, 4.472136f},
        {6, 3.4142141f, 5.6568542f},
        {7, 3.4142141f, 4.472136f},
    };
    for (const KeyRow& row : rows) {
        EXPECT_TRUE(sameFloat(row.key, searchKey(5, 5, 8, 2, row.d, row.newCost))) << "d " << row.d;
        EXPECT_TRUE(sameFloat(row.key, searchKey(5, 5, 8, 2, row.d, 1000.0f))) << "d " << row.d;
    }
}

struct GoalStep {
    int x, y, d;
    float newCost;
};

TEST_F(ComplexHeuristicVariant, NeighbourThatIsTheGoalGetsKeyZero) {
    // Each step lands on goal (4, 4).
    const std::vector<GoalStep> steps = {
        {4, 5, 0, 1.0f}, {3, 4, 1, 7.5f}, {5, 5, 7, 3.4142141f}, {3, 3, 5, 12.727926f}};
    for (const GoalStep& step : steps) {
        EXPECT_TRUE(sameFloat(0.0f, searchKey(step.x, step.y, 4, 4, step.d, step.newCost)))
            << "from (" << step.x << ", " << step.y << ") in direction " << step.d;
    }
}

TEST_F(ComplexHeuristicVariant, FourByTwoGridGivesItsWorkedLogAndPath) {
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
        "Close (2,1)",            // 9
        "Open (1,1)",             // 10
        "Parent (1,1) <- (2,1)",  // 11
        "Open (1,0)",             // 12
        "Parent (1,0) <- (2,1)",  // 13
        "Close (1,1)",            // 14
        "Open (0,1)",             // 15
        "Parent (0,1) <- (1,1)",  // 16
        "Open (0,0)",             // 17
        "Parent (0,0) <- (1,1)",  // 18
        "Close (0,1)",            // 19
    };
    EXPECT_TRUE(logMatches(expected, describeSteps(takeStepLog())));

    const std::vector<std::pair<int, int>> path = {{0, 1}, {1, 1}, {2, 1}, {3, 0}};
    EXPECT_EQ(pathFrom(*map.grid, 0, 1), path);
    EXPECT_TRUE(sameFloat(3.4142141f, map.grid->at(0, 1).pathCost));
}

}  // namespace
