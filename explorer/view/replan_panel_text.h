// The pseudocode of lifelong planning A* with the line of the current record, and the cells
// its search took against a fresh A*'s.
#pragma once

#include "panel_text.h"

#include <cstdint>
#include <vector>

namespace explorer {

// The count of cells taken up to the step (for a replanning, against freshClosed, the cells a
// fresh A* of the changed grid closes; -1 when not known), and the algorithm.
void addReplanAlgorithmLines(const Trace& trace, std::int32_t step, std::int32_t freshClosed,
                             std::vector<PanelLine>& lines);

}  // namespace explorer
