// One expansion at a time: the window's step forward or back by one cell closed with the
// records it wrote (its neighbours opened, their parents set).
#pragma once

#include "trace.h"

#include <cstdint>
#include <vector>

namespace explorer {

struct ExplorerState;

// The step (records applied) where the expansion under way at step k ends (from before the
// start's close, the first one): just before the next cell closed, or the end of the log. A stale entry taken closes no cell, so it
// goes with the expansion before it.
std::int32_t expansionEndAfter(const std::vector<TraceStep>& steps, std::int32_t k);
// The step where the expansion before step k began (just before its close), or 0.
std::int32_t expansionStartBefore(const std::vector<TraceStep>& steps, std::int32_t k);

// The window's keys: one expansion forward / back. Side by side stepped by cells closed, a
// step is one already; by records, the first search's expansions set the pace.
void stepOneExpansion(ExplorerState& s);
void stepOneExpansionBack(ExplorerState& s);

}  // namespace explorer
