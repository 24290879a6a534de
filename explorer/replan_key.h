// The window's r: the lpa key searches again after cells were painted, from what its last
// search knew.
#pragma once

#include "grid_setup.h"
#include "lifelong_planning_search.h"
#include "search_settings.h"

#include <memory>

namespace explorer {

struct ExplorerState;

// After a search of the lpa key: a planner of the same grid and settings kept for r; any
// other key's search drops it.
void keepPlanner(ExplorerState& s, const GridSetup& setup);
// The planner keepPlanner keeps, searched, for settings of the lpa key; null for any other.
// It reads nothing of the window, so a thread may make it.
std::shared_ptr<LifelongPlanner> plannerFor(const GridSetup& setup, const SearchSettings& settings);

// The cells painted since the planner's last search are changed in it and it searches again;
// the trace shown is that search's and the comparison the changed grid's. Without a planner
// of the grid, one line says what r needs.
void replanAfterPainting(ExplorerState& s);

}  // namespace explorer
