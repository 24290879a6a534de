// What the explorer's keys do: each a small change of the window's state, shown next pass.
#include "explorer_key_actions.h"

#include "explorer_app.h"
#include "key_names.h"
#include "pointer.h"
#include "tick_source.h"

#include <algorithm>

namespace explorer {

namespace {

constexpr std::int32_t kPageSteps = 10;

// The pace index is held to the ends of kPaces, so it can index that table as it is. The paces run
// slowest first, so +1 is faster: from index 3 (100 ms a step) to 4 (50 ms), and at the last, 6,
// it stays at 6.
void changePace(ExplorerState& s, int by) {
    s.paceIndex = std::clamp(s.paceIndex + by, 0, kPaceCount - 1);
    s.redraw = true;
}

template <typename Change>
void changeRule(ExplorerState& s, Change change) {
    // The change is made on a copy, so that changeSettings gets the new rules while the state
    // still holds the old ones.
    SearchSettings settings = s.settings;
    change(settings);
    changeSettings(s, settings);
}

// The view's middle, or the pointer when it is over the grid: where a zoom key zooms.
void zoomFromKey(ExplorerState& s, int steps) {
    const PointerPosition pointer = readPointer();
    std::int32_t x = 0;
    std::int32_t y = 0;
    // What matters here is whether the pointer is over a cell; the cell's own x and y are not
    // used.
    const bool over = s.view.cellAt(pointer.x, pointer.y, x, y);
    // Or-ed in, so that a zoom that changes nothing does not drop a redraw already asked for.
    s.redraw |= s.view.zoomAround(over ? pointer.x : kGridAreaWidth / 2,
                                  over ? pointer.y : kGridAreaHeight / 2, steps);
}

}  // namespace

void stepForward(ExplorerState& s) {
    goToStep(s, s.step + 1);
}
void stepBack(ExplorerState& s) {
    goToStep(s, s.step - 1);
}
void pageForward(ExplorerState& s) {
    goToStep(s, s.step + kPageSteps);
}
void pageBack(ExplorerState& s) {
    // May go below 0, as the others may pass the end: goToStep holds the step to the range, so
    // from step 3 this asks for -7 and lands on 0.
    goToStep(s, s.step - kPageSteps);
}
void toFirstStep(ExplorerState& s) {
    goToStep(s, 0);
}
void toLastStep(ExplorerState& s) {
    goToStep(s, stepCount(s));
}

void togglePlay(ExplorerState& s) {
    if (!s.hasTrace) {
        return;
    }
    // At the end no step is left to play, so playing starts over; a pause leaves the step where it
    // is.
    if (!s.playing && s.step >= stepCount(s)) {
        s.step = 0;
    }
    s.playing = !s.playing;
    // Stamped at the press, so that the time spent paused does not count as time since the last
    // step.
    s.lastStepTime = readTicks();
    s.redraw = true;
}

void playFaster(ExplorerState& s) {
    changePace(s, 1);
}
void playSlower(ExplorerState& s) {
    changePace(s, -1);
}

void runSameKey(ExplorerState& s) {
    runSearch(s, s.settings.choice);
}
void runNextKey(ExplorerState& s) {
    // Round every key the explorer has: the one-sided ones, then the forms of their own.
    SearchSettings next = s.settings;
    // A key's form is part of the settings, so the whole copy goes to runSearch and not the choice
    // alone.
    cycleKey(next);
    runSearch(s, next);
}

void nextDiagonals(ExplorerState& s) {
    changeRule(s, [](SearchSettings& t) { t.diagonals = nextDiagonalRule(t.diagonals); });
}
void nextDistance(ExplorerState& s) {
    changeRule(s, [](SearchSettings& t) { t.heuristic = nextHeuristic(t.heuristic); });
}
void weightUp(ExplorerState& s) {
    changeRule(s, [](SearchSettings& t) { t.weight = steppedWeight(t.weight, 1); });
}
void weightDown(ExplorerState& s) {
    changeRule(s, [](SearchSettings& t) { t.weight = steppedWeight(t.weight, -1); });
}

void toFirstCostlyClose(ExplorerState& s) {
    // A negative index means that the trace has no such close. Step k shows the first k records,
    // so record 41 is the last one shown at step 42.
    if (s.hasTrace && s.trace.summary.firstCostlyClose >= 0) {
        // The step after that record, so the panel's record line is the close itself.
        goToStep(s, s.trace.summary.firstCostlyClose + 1);
    }
}

void toggleCheapestPath(ExplorerState& s) {
    s.cheapestShown = !s.cheapestShown;
    s.redraw = true;
}
void toggleNextPop(ExplorerState& s) {
    s.nextPopShown = !s.nextPopShown;
    s.redraw = true;
}

void toggleSideBySide(ExplorerState& s) {
    if (s.comparing) {
        stopComparing(s);
    } else {
        startComparing(s);
    }
}

void toggleCompareBy(ExplorerState& s) {
    s.sideBySide.by =
        s.sideBySide.by == CompareBy::Records ? CompareBy::Closed : CompareBy::Records;
    s.redraw = true;
    if (s.comparing) {
        // The count is taken after the switch, since the old step may mean nothing in the new way
        // of stepping; the searches are shown at their end again.
        s.step = stepCount(s);
    }
}

void openGridKey(ExplorerState& s) {
    // The result can be dropped: openGrid itself says why a file was refused.
    openGrid(s);
}
void saveGridKey(ExplorerState& s) {
    saveGrid(s);
}

void zoomIn(ExplorerState& s) {
    zoomFromKey(s, 1);
}
void zoomOut(ExplorerState& s) {
    zoomFromKey(s, -1);
}

}  // namespace explorer
