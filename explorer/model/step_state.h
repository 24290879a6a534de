// Where a trace stands after its first k records: every cell's marks and figures, and the
// counts so far. Worked out afresh from the records for each k, so stepping back is exact.
#pragma once

#include "demo_grid.h"
#include "trace.h"

#include <cstdint>
#include <vector>

namespace explorer {

struct CellAtStep {
    bool open = false;  // on the open list, as the demos' playback marks it
    bool closed = false;
    std::int32_t parentX = -1;
    std::int32_t parentY = -1;
    bool reached = false;  // a parent step has given it g and key
    float g = 0.0f;        // pathCost as the search stored it by this step
    float key = 0.0f;      // the key of its latest entry
};

struct StepState {
    std::int32_t step = 0;  // records applied
    std::int32_t width = 0;
    std::vector<CellAtStep> cells;  // the trace's grid, row-major
    std::int32_t openCount = 0;
    std::int32_t closedCount = 0;
    std::int32_t staleCount = 0;

    const CellAtStep& at(std::int32_t x, std::int32_t y) const {
        return cells[static_cast<std::size_t>(x) +
                     static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    }
};

// k is held to 0 ... the number of steps.
StepState stateAtStep(const Trace& trace, std::int32_t k);

// The state of the trace moved to step k (held to the trace): forward by applying only the
// records after the state's own step, so playing and stepping on cost a record each; back by
// working it out afresh. The result is the same as stateAtStep's.
void moveStepState(const Trace& trace, StepState& state, std::int32_t k);

// The records from state.step up to k applied to a state of the same trace; nothing when k is
// not past state.step.
void advanceStepState(const Trace& trace, StepState& state, std::int32_t k);

// Puts the marks and links of the first k records on demoGrid, through the demos' own
// playback step, after clearing them: the picture the demo shows after k records.
void showStepOnDemoGrid(const Trace& trace, std::int32_t k);

}  // namespace explorer
