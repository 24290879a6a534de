// The trace of each search: the worked 4 x 2 examples field by field, and on random grids the
// g and key of every parent step against what the search itself stored and pushed.
#include "trace.h"

#include "comparison_job.h"

#include "ascii_setup.h"
#include "demo_keys.h"
#include "grid.h"
#include "grid_search.h"
#include "search_log_support.h"
#include "step_log.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using explorer::CellPosition;
using explorer::GridSetup;
using explorer::SearchChoice;
using explorer::Trace;
using explorer::TraceStep;

// Checks the traces that explorer::buildTrace makes from three sides. Hand-written golden steps
// pin small grids record by record. On random grids the same search is run again with a recording
// key function, and its pushed keys and stored costs are compared with the trace. Summaries are
// then rebuilt from the steps, compared with Dijkstra's result, and compared with those made for
// all keys together, at once or through a ComparisonJob. The searches write to a shared step log,
// and the recording key uses file-level variables, so the runs must follow one another.
struct GoldenStep {
    std::int32_t kind, x, y, parentX, parentY;
    float g, key;
    bool stale;
};

// One search's expected result on the worked grid. The three counts hang together: every pop is
// stale, an expansion or the goal's close, so DirectionSign has 7 = 1 + 5 + 1. The path is listed
// from the goal back to the start.
struct GoldenTrace {
    SearchChoice choice;
    std::vector<GoldenStep> steps;
    std::int32_t pops, stale, expanded;
    std::vector<CellPosition> path;
};

// Plain ground of 4 x 2, start (3, 0), goal (0, 1).
const std::vector<std::string> kWorkedGrid = {"...S", "G..."};
// Two straight moves at 1 and one diagonal at 1.414214, added in float. All three searches end at
// this cost although their paths differ, so one constant serves them all.
constexpr float kWorkedCost = 3.4142141f;

// Built on the first call and kept, so the returned reference stays valid. In the DirectionSign
// rows the key equals the change in column-plus-row distance to the goal: (3, 0) to (2, 1) goes
// from 4 to 2, key -2, and (2, 1) to (1, 0) stays at 2, key 0. Distance rows hold the
// straight-line distance, and AStar rows add g to it. A cell has one open record even when it is
// pushed twice, as (1, 1) is under DirectionSign, and its second pop is then the stale close.
const std::vector<GoldenTrace>& goldenTraces() {
    static const std::vector<GoldenTrace> traces = {
        {SearchChoice::DirectionSign,
         {
             {StepOpen, 3, 0, -1, -1, 0.0f, 0.0f, false},
             {StepClose, 3, 0, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 3, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 3, 1, 3, 0, 1.0f, -1.0f, false},
             {StepOpen, 2, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 2, 0, 3, 0, 1.0f, -1.0f, false},
             {StepOpen, 2, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 2, 1, 3, 0, 1.414214f, -2.0f, false},
             {StepClose, 2, 1, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 1, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 1, 1, 2, 1, 2.4142141f, -1.0f, false},
             {StepOpen, 1, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 1, 0, 2, 1, 2.828428f, 0.0f, false},
             {StepClose, 3, 1, -1, -1, 0.0f, 0.0f, false},
             {StepClose, 2, 0, -1, -1, 0.0f, 0.0f, false},
             // A cheaper route, then one of the same exact cost whose first cost was rounded up.
             {StepParent, 1, 0, 2, 0, 2.0f, -1.0f, false},
             {StepParent, 1, 1, 2, 0, 2.4142141f, -2.0f, false},
             {StepClose, 1, 1, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 0, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 0, 1, 1, 1, 3.4142141f, -1.0f, false},
             {StepOpen, 0, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 0, 0, 1, 1, 3.8284283f, 0.0f, false},
             {StepClose, 1, 1, -1, -1, 0.0f, 0.0f, true},
             {StepClose, 0, 1, -1, -1, 0.0f, 0.0f, false},
         },
         7,
         1,
         5,
         {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        {SearchChoice::Distance,
         {
             {StepOpen, 3, 0, -1, -1, 0.0f, 0.0f, false},
             {StepClose, 3, 0, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 3, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 3, 1, 3, 0, 1.0f, 3.0f, false},
             {StepOpen, 2, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 2, 0, 3, 0, 1.0f, 2.236068f, false},
             {StepOpen, 2, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 2, 1, 3, 0, 1.414214f, 2.0f, false},
             {StepClose, 2, 1, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 1, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 1, 1, 2, 1, 2.4142141f, 1.0f, false},
             {StepOpen, 1, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 1, 0, 2, 1, 2.828428f, 1.4142135f, false},
             {StepClose, 1, 1, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 0, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 0, 1, 1, 1, 3.4142141f, 0.0f, false},
             {StepOpen, 0, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 0, 0, 1, 1, 3.8284283f, 1.0f, false},
             {StepClose, 0, 1, -1, -1, 0.0f, 0.0f, false},
         },
         4,
         0,
         3,
         {{0, 1}, {1, 1}, {2, 1}, {3, 0}}},
        {SearchChoice::AStar,
         {
             {StepOpen, 3, 0, -1, -1, 0.0f, 0.0f, false},
             {StepClose, 3, 0, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 3, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 3, 1, 3, 0, 1.0f, 4.0f, false},
             {StepOpen, 2, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 2, 0, 3, 0, 1.0f, 3.236068f, false},
             {StepOpen, 2, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 2, 1, 3, 0, 1.414214f, 3.4142141f, false},
             {StepClose, 2, 0, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 1, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 1, 0, 2, 0, 2.0f, 3.4142137f, false},
             {StepOpen, 1, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 1, 1, 2, 0, 2.4142141f, 3.4142141f, false},
             {StepClose, 1, 0, -1, -1, 0.0f, 0.0f, false},
             {StepOpen, 0, 0, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 0, 0, 1, 0, 3.0f, 4.0f, false},
             {StepOpen, 0, 1, -1, -1, 0.0f, 0.0f, false},
             {StepParent, 0, 1, 1, 0, 3.4142141f, 3.4142141f, false},
             {StepClose, 1, 1, -1, -1, 0.0f, 0.0f, false},
             {StepClose, 0, 1, -1, -1, 0.0f, 0.0f, false},
         },
         5,
         0,
         4,
         {{0, 1}, {1, 0}, {2, 0}, {3, 0}}},
    };
    return traces;
}

// Puts the expected step through the same describeStep as the real one, so a mismatch reads as two
// lines of the same form. g, key and stale are not passed on, and the test compares them on their
// own.
std::string describeGolden(const GoldenStep& s) {
    return describeStep(StepRecord{s.kind, s.x, s.y, s.parentX, s.parentY});
}

// Adds nothing to SearchLogTest but a suite name. The later unnamed namespaces in this file are
// the same namespace, so their tests can use it too.
class ExplorerTrace : public SearchLogTest {};

TEST_F(ExplorerTrace, WorkedExamplesGiveEveryStepWithItsStoredCostAndKey) {
    for (const GoldenTrace& golden : goldenTraces()) {
        const char* name = explorer::searchKind(golden.choice).name;
        const Trace trace = explorer::buildTrace(makeAsciiSetup(kWorkedGrid), golden.choice);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(trace.steps.size(), golden.steps.size()) << name;
        for (std::size_t i = 0; i < golden.steps.size(); ++i) {
            const GoldenStep& want = golden.steps[i];
            const TraceStep& got = trace.steps[i];
            const std::string where =
                std::string(name) + " record " + std::to_string(i + 1) + " " + describeGolden(want);
            EXPECT_EQ(describeStep(got.record), describeGolden(want)) << where;
            EXPECT_EQ(got.record.stale, want.stale) << where;
            // Cost and key belong to parent steps. The golden rows of the other kinds hold 0 there
            // as filler, so those fields are not compared.
            if (want.kind == StepParent) {
                EXPECT_TRUE(sameFloat(want.g, got.g)) << where << " g";
                EXPECT_TRUE(sameFloat(want.key, got.key)) << where << " key";
            }
        }
        const explorer::TraceSummary& summary = trace.summary;
        EXPECT_EQ(summary.pops, golden.pops) << name;
        EXPECT_EQ(summary.stale, golden.stale) << name;
        EXPECT_EQ(summary.expanded, golden.expanded) << name;
        EXPECT_TRUE(summary.reached) << name;
        EXPECT_TRUE(sameFloat(kWorkedCost, summary.pathCost)) << name;
        EXPECT_EQ(summary.path, golden.path) << name;
        EXPECT_TRUE(summary.optimalKnown) << name;
        EXPECT_TRUE(sameFloat(kWorkedCost, summary.optimalCost)) << name;
        EXPECT_EQ(stepLog.count, 0) << name << ": the trace takes its records off the log";
    }
}

// The cases the demos' search ends in without a usual path.
TEST_F(ExplorerTrace, UnreachedGoalAndStartOnTheGoalSummariseAsTheSearchEnded) {
    // The search closes the start and the cell beside it and then has nothing left to pop. Both
    // count as expanded, since neither is the goal, which gives 2 pops and 2 expanded.
    const Trace walled = explorer::buildTrace(makeAsciiSetup({"S.#G"}), SearchChoice::AStar);
    EXPECT_FALSE(walled.summary.reached);
    EXPECT_FALSE(walled.summary.optimalKnown);
    EXPECT_TRUE(walled.summary.path.empty());
    EXPECT_EQ(walled.summary.pops, 2);
    EXPECT_EQ(walled.summary.expanded, 2);

    GridSetup same = makeAsciiSetup({"S."});
    // The drawing has no G, so the goal is moved onto the start by hand. The start's close is then
    // the goal's close: the goal is reached with nothing expanded, at cost 0, and the path is that
    // single cell.
    same.goalX = same.startX;
    same.goalY = same.startY;
    const Trace onGoal = explorer::buildTrace(same, SearchChoice::DirectionSign);
    EXPECT_TRUE(onGoal.summary.reached);
    EXPECT_EQ(onGoal.summary.expanded, 0);
    EXPECT_TRUE(sameFloat(0.0f, onGoal.summary.pathCost));
    EXPECT_EQ(onGoal.summary.path, (std::vector<CellPosition>{{0, 0}}));
    EXPECT_TRUE(sameFloat(0.0f, onGoal.summary.optimalCost));
}

// The greedy searches take the heavy ground; the cheapest cost is the same for all three.
TEST_F(ExplorerTrace, CheapestCostIsTheSameForEveryKeyAndBelowTheGreedyPaths) {
    const GridSetup setup = makeAsciiSetup({"S999G", "....."});
    // The way round through the lower row: a diagonal down, two straight moves and a diagonal up,
    // 2 * 1.414214 + 2. The path cost is tested with "at least" because a search that finds the
    // cheapest route matches it exactly.
    const float cheapest = 4.82842827f;
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        const Trace trace = explorer::buildTrace(setup, kind.choice);
        EXPECT_TRUE(sameFloat(cheapest, trace.summary.optimalCost)) << kind.name;
        EXPECT_GE(trace.summary.pathCost, cheapest) << kind.name;
    }
}

// Keys as the search computed them, recorded by a key that forwards to the real one.
std::vector<float> pushedKeys;
// The key function that recordingKey forwards to. searchGrid takes a plain function with no room
// for state, so the target and the recorded keys live outside it. It starts null and must be set
// before a search is given recordingKey.
SearchKeyFunction recordedKey = nullptr;
// Stands in for the real key during a search: it passes all arguments on, notes the result in call
// order and returns it unchanged, so the search runs just as it would with the real key.
float recordingKey(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                   std::int32_t d, float newCost) {
    const float key = recordedKey(x, y, goalX, goalY, d, newCost);
    pushedKeys.push_back(key);
    return key;
}

// Draws a full-size grid, then a start and a goal. The order of the draws matters: another draw
// added in between changes every later grid of the same seed. The goal keeps whatever terrain it
// landed on and may equal the start, so unreached goals and searches of no length can turn up as
// well.
GridSetup randomSetup(std::mt19937& random) {
    GridSetup setup;
    std::uniform_int_distribution<int> weight(0, 11);
    for (explorer::CellTerrain& cell : setup.cells) {
        const int w = weight(random);
        // Of the twelve equally likely values, 10 and 11 give the {0, 10} terrain, about one cell
        // in six. Both 0 and 1 give weight 1, so that is twice as common as each weight from 2 to
        // 9.
        cell = w >= 10 ? explorer::CellTerrain{0, 10.0f}
                       : explorer::CellTerrain{1, static_cast<float>(w == 0 ? 1 : w)};
    }
    std::uniform_int_distribution<int> column(0, kGridWidth - 1);
    std::uniform_int_distribution<int> row(0, kGridHeight - 1);
    setup.startX = column(random);
    setup.startY = row(random);
    setup.goalX = column(random);
    setup.goalY = row(random);
    // Done last, so that the start has plain terrain whatever was drawn for its cell.
    setup.at(setup.startX, setup.startY) = explorer::CellTerrain{1, 1.0f};
    return setup;
}

TEST_F(ExplorerTrace, OnRandomGridsEveryGAndKeyIsWhatTheSearchStoredAndPushed) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 60; ++round) {
        const GridSetup setup = randomSetup(random);
        for (const explorer_test::DemoKey& kind : explorer_test::kDemoKeys) {
            const Trace trace = explorer::buildTrace(setup, kind.choice);

            // The search once more, keeping its grid and recording its keys.
            Grid grid(kGridWidth, kGridHeight);
            // The grid is made anew for each key, because searchGrid leaves its path costs in the
            // cells and those are read back below.
            explorer::copyTerrain(setup, grid);
            // Both must be set before the search: without the clear, the keys of the previous run
            // would come first in the list and shift every comparison.
            pushedKeys.clear();
            recordedKey = kind.key;
            searchGrid(grid, setup.startX, setup.startY, setup.goalX, setup.goalY, recordingKey);
            // Takes this second search's records off the shared log so they do not linger for the
            // next one. They are not needed, since the check uses the grid and the recorded keys.
            takeStepLog();

            std::vector<float> traceKeys;
            // For each cell, the index of its latest parent step, or -1 if it has none. A cell may
            // be linked again at a lower cost, and the grid keeps the last one: on the worked grid
            // under DirectionSign, (1, 0) gets 2.828428 and then 2, so the step with 2 is the one
            // to compare.
            std::vector<int> lastParentStep(kGridWidth * kGridHeight, -1);
            for (std::size_t i = 0; i < trace.steps.size(); ++i) {
                const StepRecord& r = trace.steps[i].record;
                if (r.kind == StepParent) {
                    traceKeys.push_back(trace.steps[i].key);
                    lastParentStep[static_cast<std::size_t>(r.x + r.y * kGridWidth)] =
                        static_cast<int>(i);
                }
            }
            const std::string where = std::string(kind.name) + " round " + std::to_string(round);
            // Each push computes one key and leaves one parent step, so the two lists must match
            // in length as well as in order. It stops the test here because the loop below indexes
            // both.
            ASSERT_EQ(traceKeys.size(), pushedKeys.size()) << where;
            for (std::size_t i = 0; i < pushedKeys.size(); ++i) {
                ASSERT_TRUE(sameFloat(pushedKeys[i], traceKeys[i])) << where << " push " << i;
            }
            for (std::int32_t y = 0; y < kGridHeight; ++y) {
                for (std::int32_t x = 0; x < kGridWidth; ++x) {
                    const int last = lastParentStep[static_cast<std::size_t>(x + y * kGridWidth)];
                    // Cells that were never linked, such as those the search did not get to, have
                    // no step to compare with.
                    if (last < 0) {
                        continue;
                    }
                    ASSERT_TRUE(sameFloat(grid.at(x, y).pathCost,
                                          trace.steps[static_cast<std::size_t>(last)].g))
                        << where << " cell " << cellText(x, y);
                }
            }
        }
    }
}

// Reports every differing field instead of stopping at the first. Float costs go through sameFloat
// and exact costs through plain equality. A field added to the summary is compared only once it is
// listed here.
void expectSameSummary(const explorer::TraceSummary& want, const explorer::TraceSummary& got,
                       const std::string& where) {
    EXPECT_EQ(want.pops, got.pops) << where;
    EXPECT_EQ(want.stale, got.stale) << where;
    EXPECT_EQ(want.expanded, got.expanded) << where;
    EXPECT_EQ(want.reached, got.reached) << where;
    EXPECT_TRUE(sameFloat(want.pathCost, got.pathCost)) << where;
    EXPECT_EQ(want.exactPathCost, got.exactPathCost) << where;
    EXPECT_EQ(want.path, got.path) << where;
    EXPECT_EQ(want.optimalKnown, got.optimalKnown) << where;
    EXPECT_TRUE(sameFloat(want.optimalCost, got.optimalCost)) << where;
    EXPECT_EQ(want.exactOptimalCost, got.exactOptimalCost) << where;
    EXPECT_EQ(want.cheapestPath, got.cheapestPath) << where;
    EXPECT_EQ(want.firstCostlyClose, got.firstCostlyClose) << where;
}

// The window's run builds the chosen trace and every key's summary with the cheapest routes
// worked out once: each must be what a trace of its own gives, under every diagonal rule.
TEST_F(ExplorerTrace, TheComparisonOfEveryKeyIsWhatEachKeysOwnTraceSummarises) {
    std::mt19937 random(20261222);
    const search::DiagonalRule rules[] = {
        search::DiagonalRule::Always, search::DiagonalRule::OneOpen, search::DiagonalRule::BothOpen,
        search::DiagonalRule::Never};
    for (int round = 0; round < 16; ++round) {
        const GridSetup setup = randomSetup(random);
        explorer::SearchSettings settings;
        // Rule and chosen key step on together with the round, so over 16 rounds each rule gets
        // four grids.
        settings.diagonals = rules[round % 4];
        settings.choice = explorer::kSearchKinds[round % explorer::kSearchChoiceCount].choice;
        const explorer::TracedComparison built = explorer::buildTraceAndComparison(setup, settings);
        const Trace alone = explorer::buildTrace(setup, settings);
        const std::string where = "round " + std::to_string(round);
        // The steps are compared by index next, so unequal lengths end the test here.
        ASSERT_EQ(built.trace.steps.size(), alone.steps.size()) << where;
        for (std::size_t i = 0; i < alone.steps.size(); ++i) {
            const StepRecord want = alone.steps[i].record;
            const StepRecord got = built.trace.steps[i].record;
            ASSERT_TRUE(want.kind == got.kind && want.x == got.x && want.y == got.y &&
                        want.parentX == got.parentX && want.parentY == got.parentY &&
                        alone.steps[i].record.stale == built.trace.steps[i].record.stale &&
                        sameFloat(alone.steps[i].g, built.trace.steps[i].g) &&
                        sameFloat(alone.steps[i].key, built.trace.steps[i].key))
                << where << " step " << i;
        }
        expectSameSummary(alone.summary, built.trace.summary, where + " chosen");
        for (int k = 0; k < explorer::kSearchChoiceCount; ++k) {
            explorer::SearchSettings other = settings;
            // Entry k of a comparison belongs to kSearchKinds[k], so the two orders must stay in
            // step. Everything but the choice is kept from the settings, because the diagonal rule
            // changes the result.
            other.choice = explorer::kSearchKinds[k].choice;
            expectSameSummary(explorer::buildTrace(setup, other).summary,
                              built.comparison[static_cast<std::size_t>(k)],
                              where + " " + explorer::kSearchKinds[k].name);
        }
    }
}

}  // namespace

namespace {

// The summary's counts and path read again from the trace's own steps, the way a playback
// reads them: a close of a cell closed before is stale, the goal's close ends the search, and
// each cell's route is the last link set before it closed.
void expectSummaryOfItsSteps(const Trace& trace, const std::string& where) {
    const GridSetup& setup = trace.setup;
    std::vector<bool> closed(setup.cellCount(), false);
    std::vector<CellPosition> parents(setup.cellCount(), CellPosition{-1, -1});
    std::int32_t pops = 0;
    std::int32_t stale = 0;
    std::int32_t expanded = 0;
    bool reached = false;
    for (const TraceStep& step : trace.steps) {
        const StepRecord r = step.record;
        const std::size_t cell = setup.indexOf(r.x, r.y);
        if (r.kind == StepParent) {
            // A later link replaces the earlier one. On the worked grid under DirectionSign, (1,
            // 1) is linked to (2, 1) and then to (2, 0), and the path goes through (2, 0).
            parents[cell] = CellPosition{r.parentX, r.parentY};
        } else if (r.kind == StepClose) {
            ++pops;
            // Staleness is worked out from the closes seen so far and held against the flag in the
            // record, so both must agree before either is counted.
            ASSERT_EQ(step.record.stale, closed[cell]) << where;
            if (closed[cell]) {
                ++stale;
                // A stale close counts as a pop and nothing more. Going on would count the cell as
                // expanded a second time.
                continue;
            }
            closed[cell] = true;
            const bool goal = r.x == setup.goalX && r.y == setup.goalY;
            reached = reached || goal;
            expanded += goal ? 0 : 1;
        }
    }
    EXPECT_EQ(pops, trace.summary.pops) << where;
    EXPECT_EQ(stale, trace.summary.stale) << where;
    EXPECT_EQ(expanded, trace.summary.expanded) << where;
    // Stops on a disagreement, because the walk below relies on the goal having been closed and
    // linked.
    ASSERT_EQ(reached, trace.summary.reached) << where;
    if (reached) {
        std::vector<CellPosition> path{CellPosition{setup.goalX, setup.goalY}};
        // Follows links from the goal until the start turns up, which needs an unbroken chain
        // between them. When start and goal are one cell the loop does not run, and the path is
        // that cell.
        while (!(path.back().x == setup.startX && path.back().y == setup.startY)) {
            path.push_back(parents[setup.indexOf(path.back().x, path.back().y)]);
        }
        EXPECT_EQ(path, trace.summary.path) << where;
    }
}

// Under every rule and key, each figure of a summary is what its steps say, and the cheapest
// figures are those of Dijkstra's own path (the cheapest routes' search runs as Dijkstra's up
// to the goal); the comparison's summaries, made in reused workspaces, are the same again.
TEST_F(ExplorerTrace, EverySummaryIsWhatItsStepsAndDijkstrasPathSay) {
    std::mt19937 random(20270104);
    const search::DiagonalRule rules[] = {
        search::DiagonalRule::Always, search::DiagonalRule::OneOpen, search::DiagonalRule::BothOpen,
        search::DiagonalRule::Never};
    for (int round = 0; round < 24; ++round) {
        const GridSetup setup = randomSetup(random);
        explorer::SearchSettings settings;
        settings.diagonals = rules[round % 4];
        settings.choice = SearchChoice::Dijkstra;
        // Depends on the grid and the rule but not on the key, so it is built once per round and
        // serves as the yardstick for every key.
        const Trace dijkstra = explorer::buildTrace(setup, settings);
        for (int k = 0; k < explorer::kSearchChoiceCount; ++k) {
            explorer::SearchSettings other = settings;
            other.choice = explorer::kSearchKinds[k].choice;
            const Trace trace = explorer::buildTrace(setup, other);
            const std::string where =
                "round " + std::to_string(round) + " " + explorer::kSearchKinds[k].name;
            expectSummaryOfItsSteps(trace, where);
            // A cheapest cost is known just when Dijkstra gets to the goal. On grids where it does
            // not, there is no cost or path to compare, and the checks below are skipped.
            ASSERT_EQ(trace.summary.optimalKnown, dijkstra.summary.reached) << where;
            if (dijkstra.summary.reached) {
                EXPECT_TRUE(sameFloat(trace.summary.optimalCost, dijkstra.summary.pathCost))
                    << where;
                EXPECT_EQ(trace.summary.exactOptimalCost, dijkstra.summary.exactPathCost) << where;
                EXPECT_EQ(trace.summary.cheapestPath, dijkstra.summary.path) << where;
            }
        }
    }
}

}  // namespace

namespace {

// The comparison made beside the window: on a thread, or on the caller's at its second asking
// (the first, from the pass that started it, answers at once); either way the comparison made
// all at once, and a cancelled one gives nothing.
TEST_F(ExplorerTrace, AComparisonMadeBesideTheWindowIsTheOneMadeAtOnce) {
    std::mt19937 random(20270105);
    const GridSetup setup = randomSetup(random);
    explorer::SearchSettings settings;
    settings.choice = SearchChoice::Distance;
    const explorer::Comparison want = explorer::buildTraceAndComparison(setup, settings).comparison;
    const auto expectWanted = [&](const explorer::Comparison& got, const char* how) {
        for (int k = 0; k < explorer::kSearchChoiceCount; ++k) {
            expectSameSummary(want[static_cast<std::size_t>(k)], got[static_cast<std::size_t>(k)],
                              std::string(how) + " " + explorer::kSearchKinds[k].name);
        }
    };

    explorer::ComparisonJob job;
    explorer::Comparison got;
    // With false the work is left to the caller's thread. The first take returns false and leaves
    // the job pending, and the second does the work, fills got and ends the job.
    job.start(explorer::buildTraceFirst(setup, settings), false);
    EXPECT_TRUE(job.pending());
    EXPECT_FALSE(job.take(got)) << "the pass that started it answers at once";
    ASSERT_TRUE(job.take(got));
    EXPECT_FALSE(job.pending());
    expectWanted(got, "on the caller's thread");

    // The same job object is started again once its result has been taken. With true it runs on a
    // thread, and wait hands over the result, after which take has nothing left to give.
    job.start(explorer::buildTraceFirst(setup, settings), true);
    ASSERT_TRUE(job.wait(got));
    expectWanted(got, "on a thread");
    EXPECT_FALSE(job.take(got)) << "taken once";

    job.start(explorer::buildTraceFirst(setup, settings), true);
    // Cancelled straight after the start, so the thread may or may not have finished by then. In
    // either case the job must no longer be pending and must not hand out a result.
    job.cancel();
    EXPECT_FALSE(job.pending());
    EXPECT_FALSE(job.take(got));
}

}  // namespace
