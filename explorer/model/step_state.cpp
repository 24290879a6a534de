// Replaying the first k records of a trace.
#include "step_state.h"

#include "playback.h"

#include <algorithm>

namespace explorer {

namespace {

std::int32_t heldStep(const Trace& trace, std::int32_t k) {
    return std::clamp<std::int32_t>(k, 0, static_cast<std::int32_t>(trace.steps.size()));
}

}  // namespace

// Starts from blank cells at step 0, so the cost grows with k. width must be set here because at()
// finds its cells by it.
StepState stateAtStep(const Trace& trace, std::int32_t k) {
    StepState state;
    state.width = trace.setup.width;
    state.cells.assign(trace.setup.cellCount(), CellAtStep{});
    advanceStepState(trace, state, k);
    return state;
}

void moveStepState(const Trace& trace, StepState& state, std::int32_t k) {
    const std::int32_t held = heldStep(trace, k);
    // Records overwrite links and costs without keeping the old ones, so going back means a
    // replay. The size test catches a state not yet filled or from a grid with another cell count,
    // not another trace of equal size.
    if (held < state.step || state.cells.size() != trace.setup.cellCount()) {
        state = stateAtStep(trace, held);
        return;
    }
    advanceStepState(trace, state, held);
}

void advanceStepState(const Trace& trace, StepState& state, std::int32_t k) {
    const std::int32_t end = heldStep(trace, k);
    for (std::int32_t i = state.step; i < end; ++i) {
        const TraceStep& step = trace.steps[static_cast<std::size_t>(i)];
        const StepRecord& record = step.record;
        CellAtStep& cell = state.cells[trace.setup.indexOf(record.x, record.y)];
        switch (record.kind) {
            case StepOpen:
                // openCount counts cells, not list entries: opening an open cell again adds
                // nothing.
                if (!cell.open) {
                    ++state.openCount;
                }
                cell.open = true;
                break;
            case StepClose:
                if (cell.open) {
                    --state.openCount;
                }
                cell.open = false;
                // A cell closed twice, the second time stale, adds 1 to closedCount and 1 to
                // staleCount.
                if (step.record.stale) {
                    ++state.staleCount;
                } else if (!cell.closed) {
                    ++state.closedCount;
                }
                cell.closed = true;
                break;
            default:
                // The latest link wins, and the open and closed marks stay as they are.
                cell.parentX = record.parentX;
                cell.parentY = record.parentY;
                cell.reached = true;
                cell.g = step.g;
                cell.key = step.key;
                break;
        }
    }
    // When k lies behind the state the loop does not run, and max keeps step from falling below
    // what the cells show.
    state.step = std::max(state.step, end);
}

void showStepOnDemoGrid(const Trace& trace, std::int32_t k) {
    // The demo grid is shared, so marks from an earlier call must go before the replay from record
    // 0.
    resetMarks();
    const std::int32_t end = heldStep(trace, k);
    for (std::int32_t i = 0; i < end; ++i) {
        applyStep(trace.steps[static_cast<std::size_t>(i)].record);
    }
}

}  // namespace explorer
