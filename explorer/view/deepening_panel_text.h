// The panel's second column for iterative deepening: the iteration and its threshold, the
// cells entered, the depth-first path in progress and the pseudocode with its current line.
#pragma once

#include "panel_text.h"

#include <cstdint>
#include <vector>

namespace explorer {

// closedByAStar: what A* closes on the same grid, for the count beside it; -1 when unknown.
std::vector<PanelLine> deepeningSidePanelLines(const Trace& trace, std::int32_t step,
                                               std::int32_t closedByAStar);

}  // namespace explorer
