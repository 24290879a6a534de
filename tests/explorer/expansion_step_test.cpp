// One expansion at a time: each step forward applies exactly one cell closed with the records
// it wrote, and each step back undoes one, on logs written by hand and on a real search.
#include "expansion_step.h"

#include "ascii_setup.h"
#include "trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using explorer::TraceStep;

// 'o' open, 'p' parent, 'c' a cell closed, 's' a stale entry taken (it closes nothing).
std::vector<TraceStep> logOf(const std::string& kinds) {
    std::vector<TraceStep> steps;
    for (const char kind : kinds) {
        const StepKind step = kind == 'o' ? StepOpen : kind == 'p' ? StepParent : StepClose;
        steps.push_back(explorer::traceStepOf(step, 0, 0, -1, -1, 0.0f, 0.0f, kind == 's'));
    }
    return steps;
}

struct ExpansionCase {
    const char* log;
    std::int32_t from;
    std::int32_t forward;
    std::int32_t back;
};

TEST(ExpansionStep, ForwardEndsBeforeTheNextCloseAndBackStartsAtTheLastOne) {
    const ExpansionCase cases[] = {
        // The start's open and close and its neighbours' records come as one.
        {"ocopopcopc", 0, 6, 0},
        {"ocopopcopc", 1, 6, 0},
        {"ocopopcopc", 6, 9, 1},
        // Half way through an expansion: forward finishes it, back undoes the part.
        {"ocopopcopc", 4, 6, 1},
        {"ocopopcopc", 8, 9, 6},
        // The goal's close ends the log.
        {"ocopopcopc", 9, 10, 6},
        {"ocopopcopc", 10, 10, 9},
        // A stale entry taken goes with the expansion before it.
        {"ocopscopc", 1, 5, 0},
        {"ocopscopc", 5, 8, 1},
        {"ocopscopc", 8, 9, 5},
        // Nothing closed: the whole log is one step.
        {"o", 0, 1, 0},
        {"", 0, 0, 0},
    };
    for (const ExpansionCase& c : cases) {
        const std::vector<TraceStep> steps = logOf(c.log);
        EXPECT_EQ(explorer::expansionEndAfter(steps, c.from), c.forward)
            << c.log << " forward from " << c.from;
        EXPECT_EQ(explorer::expansionStartBefore(steps, c.from), c.back)
            << c.log << " back from " << c.from;
    }
}

TEST(ExpansionStep, EveryStepOfARealSearchAppliesOneCellClosed) {
    const explorer::GridSetup setup = makeAsciiSetup({"S..#....",
                                                      ".#.#.##.",
                                                      ".#...#.G",
                                                      "...#...."});
    const explorer::Trace trace = explorer::buildTrace(setup, explorer::SearchChoice::AStar);
    const auto n = static_cast<std::int32_t>(trace.steps.size());
    std::vector<std::int32_t> stops = {0};
    while (stops.back() < n) {
        stops.push_back(explorer::expansionEndAfter(trace.steps, stops.back()));
    }
    // pops less stale is every cell closed, the goal's included.
    ASSERT_EQ(static_cast<std::int32_t>(stops.size()) - 1,
              trace.summary.pops - trace.summary.stale);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        int closed = 0;
        for (std::int32_t k = stops[i - 1]; k < stops[i]; ++k) {
            const auto& record = trace.steps[static_cast<std::size_t>(k)].record;
            closed += record.kind == StepClose && !record.stale ? 1 : 0;
        }
        EXPECT_EQ(closed, 1) << "between steps " << stops[i - 1] << " and " << stops[i];
        // Back from each stop is the stop before; before the first close, the start's open
        // stays applied.
        EXPECT_EQ(explorer::expansionStartBefore(trace.steps, stops[i]), i == 1 ? 1 : stops[i - 1])
            << "back from " << stops[i];
    }
}

}  // namespace
