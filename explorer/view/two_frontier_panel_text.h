// The panel's second column for a two-frontier search: each frontier's open list, the best
// meeting so far against the bound the smallest keys give, and the search's pseudocode with
// its current line.
#pragma once

#include "panel_text.h"

#include <cstdint>
#include <vector>

namespace explorer {

// The lines, for a trace of a two-frontier search.
std::vector<PanelLine> twoFrontierSidePanelLines(const Trace& trace, std::int32_t step);

// The entry the search takes next at step k: from the frontier whose smallest key is smaller;
// false at the end of the log.
bool twoFrontierNextPop(const Trace& trace, std::int32_t step, std::int32_t& x, std::int32_t& y);

// The best meeting after the first k records: its cell and cost, false while there is none.
bool bestMeetingAtStep(const Trace& trace, std::int32_t k, CellPosition& cell, double& cost);

}  // namespace explorer
