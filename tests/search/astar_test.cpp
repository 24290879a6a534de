// astar_demo's variant: its caption, its key, and its log on the 4 x 2 grid.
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

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class AStarVariant : public SearchLogTest {};

// The expected caption is looked up in the program table under astar_demo, so changing the caption
// on one side alone fails here.
TEST_F(AStarVariant, CaptionNamesTheProgram) {
    EXPECT_STREQ(kWindowCaption, test_support::tableProgram("astar_demo").caption);
}

TEST_F(AStarVariant, SearchKeyIsTheAStarKey) {
    EXPECT_TRUE(searchKeyIs(astarKey));
}

// Before record 19 the heap holds (1,1), (0,1) and (2,1) with key 3.4142141: the heap's tie
// order takes (1,1) first, whose expansion adds nothing, then the goal.
TEST_F(AStarVariant, FourByTwoGridGivesItsWorkedLogPathAndCost) {
    AsciiGrid map = makeAsciiGrid({"...S", "G..."});
    // The search leaves its results in two places checked below: the step log, and the parents and
    // costs in the grid's cells.
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    // An open cell gets a second Parent record only for a cheaper way in: closing (2,0) logs
    // nothing for (2,1), since 1 + 1 = 2 is dearer than the direct diagonal's 1.414. Closing the
    // goal ends the log.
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

    // Listed from the goal back to the start, as the parents lead: one diagonal step, then two
    // straight ones, hence 1.414 + 1 + 1 below.
    const std::vector<std::pair<int, int>> path = {{0, 1}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(pathFrom(*map.grid, 0, 1), path);
    EXPECT_TRUE(sameFloat(3.4142141f, map.grid->at(0, 1).pathCost));
}

}  // namespace
