// A search on a grid of another size than the demos': the trace, the step's marks, the open
// list and the export all take the grid's own size.
#include "open_list.h"
#include "step_state.h"
#include "trace.h"
#include "trace_json.h"

#include <gtest/gtest.h>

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

}  // namespace
