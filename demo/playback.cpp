// Playback of the step log, one budget of records per frame.
#include "playback.h"

#include "app_state.h"
#include "demo_grid.h"
#include "step_log.h"
#include "step_record.h"
#include "tick_source.h"

#include <cassert>
#include <cstdint>

namespace {

// Negative delays are a step count per frame and leave the clock alone; otherwise one step once
// stepDelay ms have passed. The interval restarts at the step, so a late step does not bring the
// next one forward. Unsigned difference: the counter's wrap-around does no harm.
std::uint32_t frameBudget() {
    if (appState.stepDelay < 0) {
        return static_cast<std::uint32_t>(-static_cast<std::int64_t>(appState.stepDelay));
    }
    if (readTicks() - appState.lastStepTime >= static_cast<std::uint32_t>(appState.stepDelay)) {
        appState.lastStepTime = readTicks();
        return 1;
    }
    return 0;
}

}  // namespace

void applyStep(const StepRecord& record) {
    // Records come from the search, which logs cells of the grid only.
    assert(demoGrid.contains(record.x, record.y));
    Cell& cell = demoGrid.at(record.x, record.y);
    switch (record.kind) {
        case StepOpen:
            cell.open = 1;
            break;
        case StepClose:
            cell.open = 0;
            cell.closed = 1;
            break;
        default:
            // StepParent, and any other kind alike.
            cell.parentX = record.parentX;
            cell.parentY = record.parentY;
            break;
    }
}

void advancePlayback() {
    const std::uint32_t budget = frameBudget();
    if (appState.searchRunning != 1) {
        return;
    }
    for (std::uint32_t step = 0; step < budget; ++step) {
        if (stepLog.count == 0) {
            appState.searchRunning = 0;
            appState.pathShown = 1;
            // Later steps of this frame would find the same and change nothing.
            break;
        }
        applyStep(stepLog.popFront());
    }
}
