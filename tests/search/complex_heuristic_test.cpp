// complex_heuristic_demo's variant: its caption, its key, and its log on the 4 x 2 grid.
#include "grid_search.h"
#include "search_variant.h"

#include "ascii_grid.h"
#include "program_table.h"
#include "search_log_support.h"
#include "variant_key.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ComplexHeuristicVariant : public SearchLogTest {};

TEST_F(ComplexHeuristicVariant, CaptionNamesTheProgram) {
    EXPECT_STREQ(kWindowCaption, test_support::tableProgram("complex_heuristic_demo").caption);
}

TEST_F(ComplexHeuristicVariant, SearchKeyIsTheDistanceKey) {
    EXPECT_TRUE(searchKeyIs(distanceKey));
}

TEST_F(ComplexHeuristicVariant, FourByTwoGridGivesItsWorkedLogAndPath) {
    AsciiGrid map = makeAsciiGrid({"...S", "G..."});
    // No key is passed, so the search ranks entries with the searchKey linked into this test, and
    // the log below holds for that key.
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    // The start opens (3,1), (2,0) and (2,1), and the one opened last is closed first. The search
    // ends when the goal (0,1) is closed, so entries such as (3,1) and (2,0) are left without a
    // Close.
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

    // The path follows parent links, so it runs from the goal back to the start. Its cost is one
    // diagonal step and two straight ones, 1.414214 + 1 + 1, rounded to float after each step.
    const std::vector<std::pair<int, int>> path = {{0, 1}, {1, 1}, {2, 1}, {3, 0}};
    EXPECT_EQ(pathFrom(*map.grid, 0, 1), path);
    EXPECT_TRUE(sameFloat(3.4142141f, map.grid->at(0, 1).pathCost));
}

}  // namespace
