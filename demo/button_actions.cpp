// Go!, Slower, Faster and Clear.
#include "button_actions.h"

#include "app_state.h"
#include "demo_grid.h"
#include "grid_search.h"
#include "tick_source.h"

#include <cstdint>
#include <limits>

namespace {

// The pace has no limit either way; holding it at the ends of its range only keeps an absurd
// number of presses from overflowing.
std::int32_t clampedPace(std::int64_t pace) {
    if (pace > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (pace < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(pace);
}

}  // namespace

void onGo() {
    if (appState.startX == -1 || appState.startY == -1 || appState.goalX == -1 ||
        appState.goalY == -1) {
        return;
    }
    searchGrid(demoGrid, appState.startX, appState.startY, appState.goalX, appState.goalY);
    // The search left its marks; the playback puts them back one record at a time, while
    // pathCost keeps the costs it found.
    resetMarks();
    appState.pathShown = 0;
    appState.searchRunning = 1;
    appState.lastStepTime = readTicks();
}

void onSlower() {
    const std::int64_t pace = appState.stepDelay;
    appState.stepDelay = clampedPace(pace < 0 ? pace + 1 : pace + 50);
}

void onFaster() {
    const std::int64_t pace = appState.stepDelay;
    appState.stepDelay = clampedPace(pace > 0 ? pace - 50 : pace - 1);
}

void onClear() {
    if (appState.searchRunning == 1) {
        return;
    }
    resetSearchState(demoGrid);
    appState.pathShown = 0;
}
