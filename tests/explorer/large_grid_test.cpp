// A search on a grid of another size than the demos': the trace, the step's marks, the open
// list and the export all take the grid's own size.
#include "open_list.h"
#include "step_state.h"
#include "trace.h"
#include "trace_json.h"
#include "trace_keyframes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using explorer::GridSetup;

// A corridor three rows high and 700 cells long, the middle row open, a wall across it with a
// gap at the far end: the search must close cells far past the demos' 640.
GridSetup longCorridor() {
    GridSetup setup(700, 3);
    for (std::int32_t x = 0; x < 700; ++x) {
        setup.at(x, 0) = explorer::CellTerrain{0, 10.0f};
        setup.at(x, 2) = explorer::CellTerrain{0, 10.0f};
    }
    setup.startX = 0;
    setup.startY = 1;
    setup.goalX = 699;
    setup.goalY = 1;
    return setup;
}

TEST(LargeGrid, TraceMarksAndOpenListTakeTheGridsSize) {
    explorer::SearchSettings settings;
    settings.choice = explorer::SearchChoice::Dijkstra;
    const explorer::Trace trace = explorer::buildTrace(longCorridor(), settings);
    const explorer::TraceSummary& summary = trace.summary;
    ASSERT_TRUE(summary.reached);
    EXPECT_EQ(summary.pathCost, 699.0f);
    EXPECT_EQ(summary.path.size(), 700u);
    EXPECT_EQ(summary.expanded, 699);

    const auto end = static_cast<std::int32_t>(trace.steps.size());
    const explorer::StepState state = explorer::stateAtStep(trace, end);
    ASSERT_EQ(state.cells.size(), 2100u);
    EXPECT_TRUE(state.at(698, 1).closed);
    EXPECT_EQ(state.at(699, 1).parentX, 698);
    EXPECT_EQ(state.closedCount, 700);

    // Just after a parent record near the end, the open list holds the one frontier cell.
    std::int32_t half = end - 200;
    while (trace.steps[static_cast<std::size_t>(half - 1)].record.kind != StepParent) {
        --half;
    }
    const std::vector<explorer::OpenEntry> open = explorer::openListAtStep(trace, half);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_GT(open[0].x, 600);
    EXPECT_NE(explorer::traceJson(trace).find("\"goal\": [699, 1]"), std::string::npos);
}

bool sameState(const explorer::StepState& a, const explorer::StepState& b) {
    if (a.step != b.step || a.openCount != b.openCount || a.closedCount != b.closedCount ||
        a.staleCount != b.staleCount || a.cells.size() != b.cells.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const explorer::CellAtStep& p = a.cells[i];
        const explorer::CellAtStep& q = b.cells[i];
        if (p.open != q.open || p.closed != q.closed || p.parentX != q.parentX ||
            p.parentY != q.parentY || p.reached != q.reached || p.g != q.g || p.key != q.key) {
            return false;
        }
    }
    return true;
}

// Moving a kept state forward applies only the new records, back works it out afresh; either
// way it is the state worked out from the start, stale entries and cheaper routes included.
TEST(LargeGrid, AKeptStateMovedToAnyStepIsTheStateOfThatStep) {
    GridSetup setup(40, 30);
    for (std::int32_t y = 3; y < 27; ++y) {
        setup.at(20, y) = explorer::CellTerrain{0, 10.0f};
        setup.at(10, y + 1) = explorer::CellTerrain{1, 7.0f};
    }
    setup.startX = 2;
    setup.startY = 15;
    setup.goalX = 37;
    setup.goalY = 14;
    const explorer::Trace trace = explorer::buildTrace(setup, explorer::SearchChoice::AStar);
    ASSERT_GT(trace.summary.stale, 0) << "the fixture must take stale entries";
    const auto end = static_cast<std::int32_t>(trace.steps.size());
    explorer::StepState kept;
    for (const std::int32_t k : {0, 1, 2, 50, 51, end / 2, end / 2 - 1, 7, end, end + 5, end - 1}) {
        explorer::moveStepState(trace, kept, k);
        EXPECT_TRUE(sameState(kept, explorer::stateAtStep(trace, k))) << "step " << k;
    }
}

// Through keyframes, a state moved to random steps, forward and back, across blocks and
// within one, is the state worked out from the first record; blocks of a few records to many.
TEST(LargeGrid, KeyframedStateAtRandomStepsIsTheStateReplayedFromTheStart) {
    std::mt19937 random(2323);
    GridSetup setup(61, 47);
    for (explorer::CellTerrain& cell : setup.cells) {
        const unsigned roll = random() % 10;
        cell = roll < 2 ? explorer::CellTerrain{0, 10.0f}
                        : explorer::CellTerrain{1, 1.0f + static_cast<float>(random() % 9)};
    }
    setup.startX = 1;
    setup.startY = 1;
    setup.goalX = 58;
    setup.goalY = 44;
    setup.at(1, 1) = explorer::CellTerrain{1, 1.0f};
    setup.at(58, 44) = explorer::CellTerrain{1, 1.0f};
    for (const explorer::SearchChoice choice :
         {explorer::SearchChoice::AStar, explorer::SearchChoice::Dijkstra}) {
        const explorer::Trace trace = explorer::buildTrace(setup, choice);
        const auto end = static_cast<std::int32_t>(trace.steps.size());
        ASSERT_GT(end, 2000);
        for (const std::int32_t interval : {1, 7, 256, end, end + 9}) {
            const explorer::TraceKeyframes keyframes =
                explorer::buildTraceKeyframes(trace, interval);
            explorer::StepState kept;
            std::vector<std::int32_t> steps = {0, end,     interval, interval - 1, interval + 1,
                                               0, end - 1, -3,       end + 4};
            for (int i = 0; i < 150; ++i) {
                const std::int32_t from = steps.back();
                const auto near = static_cast<std::int32_t>(random() % 40) - 20;
                steps.push_back(i % 3 == 0 ? from + near
                                           : static_cast<std::int32_t>(random() % (end + 1)));
            }
            for (const std::int32_t k : steps) {
                explorer::moveStepState(trace, keyframes, kept, k);
                ASSERT_TRUE(sameState(kept, explorer::stateAtStep(trace, k)))
                    << explorer::searchKind(choice).name << ", blocks of " << interval << ", step "
                    << k;
            }
        }
    }
}

}  // namespace
