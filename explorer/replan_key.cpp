// r: lifelong planning's second search in the window, and the planner it reuses.
#include "replan_key.h"

#include "explorer_app.h"
#include "explorer_comparison.h"

#include <limits>
#include <vector>

namespace explorer {

// Keeps a searched LifelongPlanner beside the window's trace and uses it to search again after
// painting. keepPlanner stores what plannerFor makes in s.planner; replanAfterPainting later
// compares the planner's setup with the grid as it is now and passes on only the cells that
// differ. The trace shown comes from the planner, while the comparison comes from a fresh search
// of the same grid.
std::shared_ptr<LifelongPlanner> plannerFor(const GridSetup& setup,
                                            const SearchSettings& settings) {
    if (!usesReplanning(settings)) {
        return nullptr;
    }
    auto planner = std::make_shared<LifelongPlanner>(setup, settings);
    planner->search();
    return planner;
}

void keepPlanner(ExplorerState& s, const GridSetup& setup) {
    // The old planner is let go first, so if making the new one throws, s.planner is null and not
    // a planner of an earlier grid.
    s.planner.reset();
    s.planner = plannerFor(setup, s.settings);
}

void replanAfterPainting(ExplorerState& s) {
    s.redraw = true;
    const GridSetup setup = currentSetup(s);
    if (s.planner == nullptr || !usesReplanning(s.settings)) {
        s.message = "r replans a search of the lpa key: choose lpa with k first";
        return;
    }
    const GridSetup& known = s.planner->setup();
    // The sizes must agree before the loops below, which read both grids at the same coordinates.
    if (known.width != setup.width || known.height != setup.height ||
        known.startX != setup.startX || known.startY != setup.startY ||
        known.goalX != setup.goalX || known.goalY != setup.goalY) {
        // Another start or goal is another problem: searched afresh.
        runSearch(s, s.settings.choice);
        return;
    }
    std::vector<CellChange> changes;
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const CellTerrain& now = setup.at(x, y);
            const CellTerrain& before = known.at(x, y);
            // Both walkable and weight are compared, so a cell painted and then painted back is no
            // change. The change carries the cell's new terrain.
            if (now.walkable != before.walkable || now.weight != before.weight) {
                changes.push_back(CellChange{x, y, now});
            }
        }
    }
    if (changes.empty()) {
        s.message = "Nothing was painted since the last search";
        return;
    }
    // The planner searches before the window's trace and comparison are touched, so a failure
    // thrown here leaves those as they were.
    Trace replanned = s.planner->replan(changes);
    // A comparison still being made belongs to the grid before the painting.
    cancelComparison();
    // A full search of the painted grid supplies the comparison and the cheapest figure; its own
    // trace is not the one shown.
    const TracedRun fresh = buildTraceFirst(setup, s.settings);
    s.comparing = false;
    s.comparedTraces.clear();
    s.trace = std::move(replanned);
    s.comparison = buildComparison(fresh);
    s.cheapest = fresh.cheapest;
    s.replanChanged = s.planner->changedByReplan();
    s.hasTrace = true;
    s.shownStep = -1;
    s.playing = false;
    s.message = std::to_string(changes.size()) + " cells changed since the last search";
    goToStep(s, std::numeric_limits<std::int32_t>::max());
}

}  // namespace explorer
