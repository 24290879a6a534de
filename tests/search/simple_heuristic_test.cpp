// simple_heuristic_demo's variant: its caption, its key, and its log on the 4 x 2 grid.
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

class SimpleHeuristicVariant : public SearchLogTest {};

TEST_F(SimpleHeuristicVariant, CaptionNamesTheProgram) {
    EXPECT_STREQ(kWindowCaption, test_support::tableProgram("simple_heuristic_demo").caption);
}

TEST_F(SimpleHeuristicVariant, SearchKeyIsTheDirectionSignKey) {
    // Passes only if searchKey equals directionSignKey for four start and goal pairs, eight
    // directions and four costs, 128 calls in all; the first difference is the one reported.
    EXPECT_TRUE(searchKeyIs(directionSignKey));
}

// Records 16 and 17 are a cheaper route and a route of the same exact cost that wins because
// the first cost was stored rounded up; record 23 is the stale entry of (1,1).
TEST_F(SimpleHeuristicVariant, FourByTwoGridGivesItsWorkedLogAndPath) {
    AsciiGrid map = makeAsciiGrid({"...S", "G..."});
    // No key is passed, so the variant's own searchKey orders the open cells. The start is (3,0)
    // and the goal (0,1), as x and then y counted down the rows.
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
        "Close (3,1)",            // 14
        "Close (2,0)",            // 15
        "Parent (1,0) <- (2,0)",  // 16
        "Parent (1,1) <- (2,0)",  // 17
        "Close (1,1)",            // 18
        "Open (0,1)",             // 19
        "Parent (0,1) <- (1,1)",  // 20
        "Open (0,0)",             // 21
        "Parent (0,0) <- (1,1)",  // 22
        "Close (1,1)",            // 23
        "Close (0,1)",            // 24
    };
    EXPECT_TRUE(logMatches(expected, describeSteps(takeStepLog())));

    // The list runs from the goal back to the start. It goes through (2,0) and not (2,1) because
    // record 17 replaced the parent that record 11 had given to (1,1).
    const std::vector<std::pair<int, int>> path = {{0, 1}, {1, 1}, {2, 0}, {3, 0}};
    EXPECT_EQ(pathFrom(*map.grid, 0, 1), path);
    // Two straight steps, 1 + 1, replace the two diagonal steps through (2,1), about 2.83.
    EXPECT_TRUE(sameFloat(2.0f, map.grid->at(1, 0).pathCost)) << "the cheaper route of record 16";
    EXPECT_TRUE(sameFloat(2.4142141f, map.grid->at(1, 1).pathCost))
        << "the equal route of record 17";
    // The goal was opened after record 17 had lowered the cost of (1,1), so its cost is that lower
    // value plus one straight step of 1.
    EXPECT_TRUE(sameFloat(3.4142141f, map.grid->at(0, 1).pathCost));
}

}  // namespace
