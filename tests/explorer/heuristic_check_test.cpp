// The heuristic check against a cheapest-cost relaxation of the tests' own: the true costs, no
// overestimate for the distances that cannot overestimate, and the known overestimates of
// manhattan with diagonal moves and of a weight above 1, on random grids.
#include "heuristic_check.h"
#include "heuristic_check_run.h"
#include "trace.h"
#include "trace_json.h"

#include "ascii_setup.h"
#include "random_setup.h"
#include "search_settings_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using explorer::HeuristicChoice;
using explorer::SearchChoice;
using search::DiagonalRule;

// Marks a cell without a route. A route's cost here starts at 0 and grows by step costs, so -1
// stays apart from it. The first test compares this table with checkHeuristic's trueCost cell by
// cell, so both must use the same mark.
constexpr double kNone = -1.0;
constexpr float kDiagonalFactor = 1.414214f;

// The bounds test comes first, so at() is not called for a position outside the grid; such a
// position counts as closed.
bool open(const explorer::GridSetup& setup, std::int32_t x, std::int32_t y) {
    return setup.contains(x, y) && setup.at(x, y).walkable == 1;
}

// Tells whether one move is allowed. Both ends must be open, which also keeps the callers' later
// indexOf and at calls inside the grid. A straight move needs nothing more; a diagonal depends on
// the two cells beside it.
bool mayStep(const explorer::GridSetup& setup, std::int32_t x, std::int32_t y, int dx, int dy,
             DiagonalRule rule) {
    if (!open(setup, x, y) || !open(setup, x + dx, y + dy)) {
        return false;
    }
    if (dx == 0 || dy == 0) {
        return true;
    }
    // For a move from (0,0) to (1,1) these are (1,0) and (0,1). With both ends inside the grid the
    // two side cells are inside as well, so only a wall can close them.
    const bool first = open(setup, x + dx, y);
    const bool second = open(setup, x, y + dy);
    switch (rule) {
        case DiagonalRule::Always:
            return true;
        case DiagonalRule::OneOpen:
            return first || second;
        case DiagonalRule::BothOpen:
            return first && second;
        case DiagonalRule::Never:
            return false;
    }
    // Reached only by a value outside the four rules, since each case above returns.
    return false;
}

// The price is the weight of the cell entered, not of the one left, so a diagonal into a cell of
// weight 9 costs 9 x 1.414214 = 12.727926. Nothing is checked here: the move must have passed
// mayStep first.
double stepCost(const explorer::GridSetup& setup, std::int32_t x, std::int32_t y, int dx, int dy) {
    const double factor = dx != 0 && dy != 0 ? static_cast<double>(kDiagonalFactor) : 1.0;
    return static_cast<double>(setup.at(x + dx, y + dy).weight) * factor;
}

// Every cell's cost to the goal, relaxed over all moves until nothing changes.
std::vector<double> relaxedCosts(const explorer::GridSetup& setup, DiagonalRule rule) {
    std::vector<double> cost(setup.cellCount(), kNone);
    // With a closed goal no cell has a route, and the whole table stays at kNone.
    if (!open(setup, setup.goalX, setup.goalY)) {
        return cost;
    }
    cost[setup.indexOf(setup.goalX, setup.goalY)] = 0.0;
    // Costs are updated in place, so the sweep order changes only how many passes are needed, not
    // the result. The loop ends after a full pass without an improvement.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::int32_t y = 0; y < setup.height; ++y) {
            for (std::int32_t x = 0; x < setup.width; ++x) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // The move is tested in the direction of travel, from this cell towards
                        // the neighbour, although the costs spread outwards from the goal. The
                        // test must come before the neighbour's index is taken, as the neighbour
                        // may lie off the grid.
                        if ((dx == 0 && dy == 0) || !mayStep(setup, x, y, dx, dy, rule)) {
                            continue;
                        }
                        const double there = cost[setup.indexOf(x + dx, y + dy)];
                        // A neighbour with no known route yet is left for a later pass; its -1
                        // would otherwise be added as if it were a cost.
                        if (there == kNone) {
                            continue;
                        }
                        const double through = there + stepCost(setup, x, y, dx, dy);
                        double& here = cost[setup.indexOf(x, y)];
                        // The small margin keeps differences that are only rounding from counting
                        // as improvements and causing further passes.
                        if (here == kNone || through < here - 1e-12) {
                            here = through;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return cost;
}

// What the check should report for one grid: how many cells the weighted distance overestimates,
// and by how much at most. Without any such cell both stay 0.
struct Expected {
    std::size_t cells = 0;
    double worst = 0.0;
};

Expected expectedOverestimates(const explorer::GridSetup& setup,
                               const explorer::SearchSettings& settings,
                               const std::vector<double>& cost) {
    // The weight counts only for the Weighted choice; for any other choice the settings' weight is
    // ignored and the plain distance is compared.
    const double weight =
        settings.choice == SearchChoice::Weighted ? static_cast<double>(settings.weight) : 1.0;
    Expected expected;
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const double c = cost[setup.indexOf(x, y)];
            const double h =
                weight *
                explorer::heuristicRow(settings.heuristic).distance(x, y, setup.goalX, setup.goalY);
            // Walls and cells cut off from the goal have no true cost and are skipped. The margin
            // of 1e-6 keeps a distance that equals the cost apart from rounding from being
            // counted.
            if (c != kNone && h > c + 1e-6) {
                ++expected.cells;
                expected.worst = std::max(expected.worst, h - c);
            }
        }
    }
    return expected;
}

TEST(HeuristicCheck, TrueCostsAreTheCheapestRoutesToTheGoal) {
    // The fixed seed repeats the same sequence of numbers in each run, so a failing round can be
    // run again.
    std::mt19937 random(5);
    for (int round = 0; round < 8; ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 30, 5);
        // Eight rounds go through the four rules twice, each time on a new grid.
        const DiagonalRule rule = explorer::kDiagonalRules[round % 4].rule;
        SCOPED_TRACE("round " + std::to_string(round));
        const explorer::HeuristicCheck check =
            explorer::checkHeuristic(setup, settingsOf(SearchChoice::AStar, rule));
        const std::vector<double> reference = relaxedCosts(setup, rule);
        for (std::size_t i = 0; i < setup.cellCount(); ++i) {
            ASSERT_NEAR(check.trueCost[i], reference[i], 1e-6) << "cell " << i;
        }
    }
}

// Whether the distance can exceed a cheapest route under the rule: manhattan takes a diagonal
// for two moves, every other distance a move's length at most.
bool mayOverestimate(HeuristicChoice heuristic, DiagonalRule rule) {
    return heuristic == HeuristicChoice::Manhattan && rule != DiagonalRule::Never;
}

// Compares the check's count and worst excess with expectedOverestimates over rules, distances and
// weights. The two flags at the end make sure the grids really held overestimates; otherwise a
// check that reports nothing could pass.
TEST(HeuristicCheck, OverestimatesAreExactlyWhereTheReferenceFindsThem) {
    std::mt19937 random(17);
    bool sawManhattanOver = false;
    bool sawWeightOver = false;
    for (int round = 0; round < 40; ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 20, 3);
        const DiagonalRule rule = explorer::kDiagonalRules[round % 4].rule;
        // The distance changes every four rounds and the rule every round, so 20 rounds cover each
        // pair of table entries and 40 cover them twice. Round 7, for example, takes rule 3 and
        // distance 1.
        const HeuristicChoice heuristic = explorer::kHeuristics[(round / 4) % 5].heuristic;
        // The true costs depend on the grid and the rule alone, so one table serves all three
        // weights.
        const std::vector<double> cost = relaxedCosts(setup, rule);
        for (const float weight : {1.0f, 1.5f, 3.0f}) {
            const explorer::SearchSettings settings =
                settingsOf(weight == 1.0f ? SearchChoice::AStar : SearchChoice::Weighted, rule,
                           heuristic, weight);
            SCOPED_TRACE(std::string(explorer::heuristicRow(heuristic).name) + " " +
                         explorer::diagonalRuleRow(rule).name + " W " + std::to_string(weight));
            const explorer::HeuristicCheck check = explorer::checkHeuristic(setup, settings);
            const Expected expected = expectedOverestimates(setup, settings, cost);
            EXPECT_EQ(check.inadmissible.size(), expected.cells);
            EXPECT_NEAR(check.worstOverestimate, expected.worst, 1e-6);
            // These distances stay within the true cost only while entering a cell costs at least
            // 1. Random grids with smaller weights would break this expectation.
            if (weight == 1.0f && !mayOverestimate(heuristic, rule)) {
                EXPECT_TRUE(check.inadmissible.empty());
                EXPECT_TRUE(check.inconsistent.empty());
                EXPECT_EQ(check.worstOverestimate, 0.0);
            }
            sawManhattanOver |= weight == 1.0f && expected.cells > 0;
            // The zero distance is left out because any weight times 0 is still 0 and can't exceed
            // a cost.
            sawWeightOver |=
                weight > 1.0f && heuristic != HeuristicChoice::Zero && expected.cells > 0;
        }
    }
    EXPECT_TRUE(sawManhattanOver) << "the grids must show manhattan overestimating";
    EXPECT_TRUE(sawWeightOver) << "the grids must show a weight overestimating";
}

TEST(HeuristicCheck, ManhattanWithDiagonalsOverestimatesAndDropsTooFast) {
    // Two cells from the goal on a diagonal: manhattan says 2, a diagonal move costs 1.414214.
    const explorer::GridSetup setup = makeAsciiSetup({"S.", ".G"});
    const explorer::HeuristicCheck check = explorer::checkHeuristic(
        setup, settingsOf(SearchChoice::AStar, DiagonalRule::Always, HeuristicChoice::Manhattan));
    // Only the start is over. The cells (1,0) and (0,1) are one straight move from the goal, where
    // manhattan says 1 and the cost is 1.
    ASSERT_EQ(check.inadmissible.size(), 1u);
    EXPECT_EQ(check.inadmissible[0].cell, (explorer::CellPosition{0, 0}));
    EXPECT_NEAR(check.worstOverestimate, 2.0 - 1.414214, 1e-6);
    // From (0,0) to (1,1) the distance drops by 2 for a move of 1.414214. The straight moves drop
    // it by 1 at a cost of 1, which is still consistent.
    ASSERT_EQ(check.inconsistent.size(), 1u);
    EXPECT_EQ(check.inconsistent[0].from, (explorer::CellPosition{0, 0}));
    EXPECT_EQ(check.inconsistent[0].to, (explorer::CellPosition{1, 1}));

    std::ostringstream out;
    explorer::writeHeuristicCheck(
        setup, settingsOf(SearchChoice::AStar, DiagonalRule::Always, HeuristicChoice::Manhattan),
        check, out);
    const std::string text = out.str();
    // Each piece is searched for on its own, so the order of the pieces in the text is not
    // checked. The excess of 0.585786 is printed as 0.59.
    for (const char* line : {"   1.41   1.00      #",
                             "1 cell where W x h exceeds the true cost:\n"
                             "  (0,0) W x h 2.00, true cost 1.41, over by 0.59\n",
                             "1 move where W x h drops by more than the move costs:\n"
                             "  (0,0) to (1,1): W x h 2.00 > move 1.41 + W x h 0.00\n",
                             "worst overestimate 0.59 at (0,0)\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
}

TEST(HeuristicCheck, TheExportSummaryEndsWithTheCheckCounts) {
    const explorer::GridSetup setup = makeAsciiSetup({"S.", ".G"});
    const explorer::Trace trace = explorer::buildTrace(
        setup, settingsOf(SearchChoice::AStar, DiagonalRule::Always, HeuristicChoice::Manhattan));
    const std::string json = explorer::traceJson(trace);
    // The tail includes the closing braces and the newline, so a field written after
    // worstOverestimate makes this test fail. The value is 2 - 1.414214.
    const std::string tail =
        "\"firstCostlyClose\": null, \"inadmissibleCells\": 1, \"inconsistentMoves\": 1, "
        "\"worstOverestimate\": 0.585786}}\n";
    // The sizes are unsigned: with a shorter text the subtraction below would wrap round to a huge
    // position.
    ASSERT_GE(json.size(), tail.size());
    EXPECT_EQ(json.substr(json.size() - tail.size()), tail) << json;
}

}  // namespace
