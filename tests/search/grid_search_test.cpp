// Cases of the grid search that every program's key must pass: each grid below leaves the
// search no choice of order, so the log is the same whatever searchKey ranks first.
// Compiled into each variant's test under the suite name SEARCH_SUITE.
#include "grid_search.h"

#include "ascii_grid.h"
#include "reference_moves.h"
#include "search_log_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#ifndef SEARCH_SUITE
#error "compile with SEARCH_SUITE set to the suite name of the linked variant"
#endif

namespace {

// TEST_F takes the suite name from its fixture class, so the macro has to name a class here for
// the cases to be reported under the linked variant.
class SEARCH_SUITE : public SearchLogTest {};

// Taking the log also empties it, so a caller can run one grid after another and compare each log
// whole.
std::vector<std::string> searchAndDescribe(AsciiGrid& map) {
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    return describeSteps(takeStepLog());
}

// A parent of -1, -1 stands for a cell that no route has linked, which is how the start and
// unreached cells end up.
struct CellCheck {
    std::int32_t x, y;
    float pathCost;
    std::int32_t parentX, parentY;
    std::uint8_t closed;
};

::testing::AssertionResult cellMatches(const Grid& grid, const CellCheck& check) {
    const Cell& cell = grid.at(check.x, check.y);
    // Costs are compared exactly, with no tolerance, because some cases differ only in how a sum
    // was rounded to float.
    if (cell.pathCost == check.pathCost && cell.parentX == check.parentX &&
        cell.parentY == check.parentY && cell.closed == check.closed) {
        return ::testing::AssertionSuccess();
    }
    // The closed mark is one byte wide and a stream would print it as a character, so int{} turns
    // it into a number.
    return ::testing::AssertionFailure()
           << "cell " << cellText(check.x, check.y) << ": expected pathCost "
           << floatText(check.pathCost) << " parent " << cellText(check.parentX, check.parentY)
           << " closed " << int{check.closed} << ", got pathCost " << floatText(cell.pathCost)
           << " parent " << cellText(cell.parentX, cell.parentY) << " closed " << int{cell.closed};
}

// The cells are a selection, not the whole grid: the ones whose cost, link or mark the case is
// about.
struct WorkedSearch {
    std::string name;
    std::vector<std::string> rows;
    std::vector<std::string> log;
    std::vector<CellCheck> cells;
};

TEST_F(SEARCH_SUITE, SmallGridsGiveTheirWorkedLogsAndCosts) {
    // In the rows a digit is the terrain cost, '#' a wall and '%' a cell with walkable 2. A Close
    // is logged when an entry is taken, before the closed mark is looked at, so a stale entry adds
    // a second Close. In the lone parent case (1,1) first costs 9 x 1.414214 = 12.727926, then 1 +
    // 9 = 10 through (1,0). The new cost is compared as a double with the stored float, so a
    // stored 2.4142141 loses to the unrounded sum of the same two steps.
    const std::vector<WorkedSearch> cases = {
        {"a 3 x 1 corridor: the goal is closed, never expanded",
         {"S.G"},
         {"Open (0,0)", "Close (0,0)", "Open (1,0)", "Parent (1,0) <- (0,0)", "Close (1,0)",
          "Open (2,0)", "Parent (2,0) <- (1,0)", "Close (2,0)"},
         {{0, 0, 0.0f, -1, -1, 1}, {1, 0, 1.0f, 0, 0, 1}, {2, 0, 2.0f, 1, 0, 1}}},
        {"a diagonal step between two walls is taken",
         {"S#",  //
          "#G"},
         {"Open (0,0)", "Close (0,0)", "Open (1,1)", "Parent (1,1) <- (0,0)", "Close (1,1)"},
         {{1, 1, 1.414214f, 0, 0, 1}}},
        {"a wall neighbour yields no record",
         {"S#G"},
         {"Open (0,0)", "Close (0,0)"},
         {{1, 0, 0.0f, -1, -1, 0}, {2, 0, 0.0f, -1, -1, 0}}},
        {"walkable 2 is a wall to the search",
         {"S%G"},
         {"Open (0,0)", "Close (0,0)"},
         {{1, 0, 0.0f, -1, -1, 0}, {2, 0, 0.0f, -1, -1, 0}}},
        {"a cheaper route logs one lone parent, its stale entry one more close",
         {"S.#G",  //
          "#9#."},
         {"Open (0,0)", "Close (0,0)", "Open (1,0)", "Parent (1,0) <- (0,0)", "Open (1,1)",
          "Parent (1,1) <- (0,0)", "Close (1,0)", "Parent (1,1) <- (1,0)", "Close (1,1)",
          "Close (1,1)"},
         {{1, 1, 10.0f, 1, 0, 1}, {3, 0, 0.0f, -1, -1, 0}, {3, 1, 0.0f, -1, -1, 0}}},
        {"an equal route wins when the stored cost 1.414214 + 1 was rounded up",
         {"#..",  //
          "S.#",  //
          "###",  //
          "#G#"},
         {"Open (0,1)", "Close (0,1)", "Open (1,1)", "Parent (1,1) <- (0,1)", "Open (1,0)",
          "Parent (1,0) <- (0,1)", "Close (1,1)", "Open (2,0)", "Parent (2,0) <- (1,1)",
          "Close (1,0)", "Parent (2,0) <- (1,0)", "Close (2,0)", "Close (2,0)"},
         {{2, 0, 2.4142141f, 1, 0, 1}, {1, 3, 0.0f, -1, -1, 0}}},
        {"an equal route loses when the stored cost 2 x 1.414214 is exact",
         {"#.##",  //
          ".#.#",  //
          "#S##",  //
          "###G"},
         {"Open (1,2)", "Close (1,2)", "Open (2,1)", "Parent (2,1) <- (1,2)", "Open (0,1)",
          "Parent (0,1) <- (1,2)", "Close (2,1)", "Open (1,0)", "Parent (1,0) <- (2,1)",
          "Close (0,1)", "Close (1,0)"},
         {{1, 0, 2.828428f, 2, 1, 1}, {3, 3, 0.0f, -1, -1, 0}}},
        {"terrain 3.0 entered diagonally from cost 2.0",
         {"S..##",  //
          "###3G"},
         {"Open (0,0)", "Close (0,0)", "Open (1,0)", "Parent (1,0) <- (0,0)", "Close (1,0)",
          "Open (2,0)", "Parent (2,0) <- (1,0)", "Close (2,0)", "Open (3,1)",
          "Parent (3,1) <- (2,0)", "Close (3,1)", "Open (4,1)", "Parent (4,1) <- (3,1)",
          "Close (4,1)"},
         {{2, 0, 2.0f, 1, 0, 1}, {3, 1, 6.2426419f, 2, 0, 1}, {4, 1, 7.2426419f, 3, 1, 1}}},
        // 3 x 1.414214 + 2.8284280 is 7.0710702 when summed in double but 7.0710697 when the
        // product is rounded to float first.
        {"terrain 3.0 entered diagonally after two diagonal steps",
         {"S####",  //
          "#.###",  //
          "##.##",  //
          "###3G"},
         {"Open (0,0)", "Close (0,0)", "Open (1,1)", "Parent (1,1) <- (0,0)", "Close (1,1)",
          "Open (2,2)", "Parent (2,2) <- (1,1)", "Close (2,2)", "Open (3,3)",
          "Parent (3,3) <- (2,2)", "Close (3,3)", "Open (4,3)", "Parent (4,3) <- (3,3)",
          "Close (4,3)"},
         {{2, 2, 2.828428f, 1, 1, 1}, {3, 3, 7.0710702f, 2, 2, 1}}},
    };
    for (const WorkedSearch& c : cases) {
        // The case name is added to each failure in this pass, since the log and cell messages do
        // not say which grid they belong to.
        SCOPED_TRACE(c.name);
        AsciiGrid map = makeAsciiGrid(c.rows);
        EXPECT_TRUE(logMatches(c.log, searchAndDescribe(map)));
        // The start keeps cost 0 and no parent in every search.
        EXPECT_TRUE(cellMatches(*map.grid, {map.startX, map.startY, 0.0f, -1, -1, 1}));
        for (const CellCheck& check : c.cells) {
            EXPECT_TRUE(cellMatches(*map.grid, check));
        }
    }
}

// The goal test comes after the start is marked closed and before its neighbours are visited, so
// the eight walkable cells around it must stay unlinked at cost 0.
TEST_F(SEARCH_SUITE, StartEqualToGoalLogsOnlyItsOpenAndClose) {
    AsciiGrid map = makeAsciiGrid({"...", ".S.", "..."});
    searchGrid(*map.grid, 1, 1, 1, 1);
    EXPECT_TRUE(logMatches({"Open (1,1)", "Close (1,1)"}, describeSteps(takeStepLog())));
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            const std::uint8_t closed = (x == 1 && y == 1) ? 1 : 0;
            EXPECT_TRUE(cellMatches(*map.grid, {x, y, 0.0f, -1, -1, closed}));
        }
    }
}

TEST_F(SEARCH_SUITE, OnlyNeighboursAreTestedForWalkable) {
    // A start painted as a wall is still expanded.
    AsciiGrid startOnWall = makeAsciiGrid({"S.G"});
    // The wall is set by hand because the row's only mark for this cell is 'S'. The log has to
    // match that of the plain corridor.
    startOnWall.grid->at(0, 0).walkable = 0;
    EXPECT_TRUE(logMatches({"Open (0,0)", "Close (0,0)", "Open (1,0)", "Parent (1,0) <- (0,0)",
                            "Close (1,0)", "Open (2,0)", "Parent (2,0) <- (1,0)", "Close (2,0)"},
                           searchAndDescribe(startOnWall)));

    // A goal on a wall is never entered, so the search runs dry.
    AsciiGrid goalOnWall = makeAsciiGrid({"S.#"});
    // These rows have no 'G', so the goal's coordinates are given directly.
    searchGrid(*goalOnWall.grid, 0, 0, 2, 0);
    EXPECT_TRUE(logMatches(
        {"Open (0,0)", "Close (0,0)", "Open (1,0)", "Parent (1,0) <- (0,0)", "Close (1,0)"},
        describeSteps(takeStepLog())));
    EXPECT_TRUE(cellMatches(*goalOnWall.grid, {2, 0, 0.0f, -1, -1, 0}));
}

TEST_F(SEARCH_SUITE, SecondSearchAppendsBehindWhatTheLogHolds) {
    const std::vector<std::string> corridor = {
        "Open (0,0)", "Close (0,0)",           "Open (1,0)", "Parent (1,0) <- (0,0)", "Close (1,0)",
        "Open (2,0)", "Parent (2,0) <- (1,0)", "Close (2,0)"};
    // Cell (7,7) lies outside the 3 x 1 grid, so this record cannot be mistaken for one that the
    // search wrote.
    stepLog.pushBack(StepRecord{StepClose, 7, 7, -1, -1});
    AsciiGrid map = makeAsciiGrid({"S.G"});
    // The second run meets the first one's marks and costs and must reset them.
    searchGrid(*map.grid, 0, 0, 2, 0);
    // With the first run's marks left in place, the start would count as closed already and this
    // run would end after its first Close.
    searchGrid(*map.grid, 0, 0, 2, 0);

    std::vector<std::string> expected = {"Close (7,7)"};
    expected.insert(expected.end(), corridor.begin(), corridor.end());
    expected.insert(expected.end(), corridor.begin(), corridor.end());
    EXPECT_TRUE(logMatches(expected, describeSteps(takeStepLog())));
    EXPECT_TRUE(cellMatches(*map.grid, {2, 0, 2.0f, 1, 0, 1}));
}

// Cells the test reaches by its own flood fill over walkable-1 cells in eight directions.
std::vector<bool> reachableFrom(const Grid& grid, std::int32_t startX, std::int32_t startY) {
    std::vector<bool> reached(static_cast<std::size_t>(grid.width * grid.height), false);
    std::vector<std::pair<std::int32_t, std::int32_t>> pending = {{startX, startY}};
    // The start is marked without a walkable test, as the search also expands it unconditionally.
    reached[static_cast<std::size_t>(startX + startY * grid.width)] = true;
    while (!pending.empty()) {
        // The pair is copied, not referenced, because pop_back destroys the element on the next
        // line.
        const auto [x, y] = pending.back();
        pending.pop_back();
        for (const reference::Move& step : reference::kMoves) {
            const std::int32_t nx = x + step.dx;
            const std::int32_t ny = y + step.dy;
            // For a neighbour off the grid this index is meaningless and may even wrap round. It
            // is read only after contains has passed, so that test must stay first in the
            // condition.
            const std::size_t index = static_cast<std::size_t>(nx + ny * grid.width);
            if (grid.contains(nx, ny) && grid.at(nx, ny).walkable == 1 && !reached[index]) {
                // Marking a cell when it is queued, not when it is taken, keeps it from entering
                // pending twice.
                reached[index] = true;
                pending.emplace_back(nx, ny);
            }
        }
    }
    return reached;
}

TEST_F(SEARCH_SUITE, EnclosedGoalClosesEveryReachableCellAndTakesEveryEntry) {
    // Walls fill all eight cells around G, so the search can end only by emptying its open list.
    // The '%' in the corner must stay unclosed too, as the flood fill accepts walkable 1 alone.
    AsciiGrid map = makeAsciiGrid({
        "S..3....9..",
        ".#9..#..1..",
        "..2.###.#..",
        "3...#G#..5.",
        "..5.###....",
        "%..#..2..#.",
    });
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    const std::vector<StepRecord> log = takeStepLog();

    const Grid& grid = *map.grid;
    const std::vector<bool> reachable = reachableFrom(grid, map.startX, map.startY);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const bool reached = reachable[static_cast<std::size_t>(x + y * grid.width)];
            EXPECT_EQ(grid.at(x, y).closed, reached ? 1 : 0) << "cell " << cellText(x, y);
            if (!reached) {
                EXPECT_EQ(grid.at(x, y).parentX, -1) << "cell " << cellText(x, y);
            }
        }
    }
    EXPECT_EQ(grid.at(map.goalX, map.goalY).parentX, -1);

    // Every entry pushed is taken and closed once: the start's, one per first reach (an Open
    // with its Parent) and one per cheaper route (a lone Parent).
    int parents = 0;
    int closes = 0;
    int loneParents = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        closes += log[i].kind == StepClose;
        if (log[i].kind == StepParent) {
            ++parents;
            // A first reach logs Open and then Parent for the same cell, back to back. A Parent
            // without that Open just before it is a cheaper route to a cell reached earlier.
            const bool afterOwnOpen = i > 0 && log[i - 1].kind == StepOpen &&
                                      log[i - 1].x == log[i].x && log[i - 1].y == log[i].y;
            loneParents += !afterOwnOpen;
        }
    }
    // The extra one is the start, which is pushed without a Parent record. In the 3 x 1 corridor
    // that makes 3 closes for 2 parents.
    EXPECT_EQ(closes, parents + 1);
    // Without a cheaper route there would be no stale entries, and the count above would not test
    // them.
    EXPECT_GT(loneParents, 0) << "the map should offer some cheaper routes";
}

// Replays the log onto blank marks, as the playback does, and compares with the grid.
TEST_F(SEARCH_SUITE, LogAndGridAgreeAndEveryLinkLeadsBackToTheStart) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < 20; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < 32; ++x) {
            // The formula gives a fixed mix of terrain: 0 is a wall, 1 to 8 become '2' to '9', 9
            // becomes '1', and 10 to 22 are plain cells. At (1,0) the pattern is 7, which gives
            // '8'.
            const int pattern = (x * 7 + y * 13 + x * y) % 23;
            row += pattern == 0 ? '#' : pattern < 10 ? static_cast<char>('1' + pattern % 9) : '.';
        }
        rows.push_back(row);
    }
    // Rows are indexed by y first, so the start is (3,2) and the goal (28,17).
    rows[2][3] = 'S';
    rows[17][28] = 'G';
    AsciiGrid map = makeAsciiGrid(rows);
    const Grid& grid = *map.grid;
    searchGrid(*map.grid, map.startX, map.startY, map.goalX, map.goalY);
    const std::vector<StepRecord> log = takeStepLog();

    // The marks cover 32 x 20 = 640 cells and begin as the search's own reset leaves them: not
    // closed, parent -1, -1.
    std::vector<std::uint8_t> closed(640, 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> parent(640, {-1, -1});
    for (const StepRecord& record : log) {
        const std::size_t index = static_cast<std::size_t>(record.x + record.y * 32);
        if (record.kind == StepClose) {
            closed[index] = 1;
        } else if (record.kind == StepParent) {
            // A link always names a cell that was already expanded.
            EXPECT_EQ(closed[static_cast<std::size_t>(record.parentX + record.parentY * 32)], 1)
                << describeStep(record);
            // A closed cell is not linked again, so its cost is final by the time other cells
            // build on it. The cost check further down relies on this.
            EXPECT_EQ(closed[index], 0) << describeStep(record) << ": the cell is closed";
            // A later Parent record overwrites an earlier one, so the cheapest route found is what
            // remains, as in the grid.
            parent[index] = {record.parentX, record.parentY};
        }
    }
    // Calling back on an empty vector is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(log.empty());
    // Closing the goal ends the search, so nothing may follow that record.
    EXPECT_EQ(describeStep(log.back()), "Close " + cellText(map.goalX, map.goalY));

    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) {
            const Cell& cell = grid.at(x, y);
            const std::size_t index = static_cast<std::size_t>(x + y * 32);
            EXPECT_EQ(cell.open, 0) << "the search never sets open, at " << cellText(x, y);
            EXPECT_EQ(cell.closed, closed[index]) << cellText(x, y);
            EXPECT_EQ(std::make_pair(cell.parentX, cell.parentY), parent[index]) << cellText(x, y);
            // The start and unreached cells have no parent to measure a step from.
            if (cell.parentX == -1) {
                continue;
            }
            // A linked cell's cost is one step from its parent's, rounded once.
            const Cell& from = grid.at(cell.parentX, cell.parentY);
            int direction = 0;
            // This looks up which move leads from the parent to the cell. The assertion inside
            // runs straight after the increment, so a link to a cell that is not adjacent ends the
            // test before kMoves is read past its end.
            while (reference::kMoves[direction].dx != x - cell.parentX ||
                   reference::kMoves[direction].dy != y - cell.parentY) {
                ++direction;
                ASSERT_LT(direction, reference::kMoveCount)
                    << cellText(x, y) << " links to a non-neighbour";
            }
            // The step is priced by the terrain of the cell being entered, not of the one being
            // left, and is added to the parent's stored float cost. Casting the double sum once
            // matches how the search stores it.
            const double cost = reference::routeCost(cell.terrainCost, direction, from.pathCost);
            EXPECT_TRUE(sameFloat(static_cast<float>(cost), cell.pathCost)) << cellText(x, y);
        }
    }
    const auto path = pathFrom(grid, map.goalX, map.goalY);
    EXPECT_EQ(path.back(), std::make_pair(map.startX, map.startY));
    // A chain that visits no cell twice cannot be longer than the grid's 640 cells.
    EXPECT_LE(path.size(), 640u);
}

}  // namespace
