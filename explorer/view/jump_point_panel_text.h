// The pseudocode of jump point search with the line of the current record, and its counts.
#pragma once

#include "panel_text.h"

#include <cstdint>
#include <vector>

namespace explorer {

// The heading, the count of jump points taken, cells scanned and neighbours pruned up to the
// step, and the algorithm with its current line.
void addJumpPointAlgorithmLines(const Trace& trace, std::int32_t step,
                                std::vector<PanelLine>& lines);

}  // namespace explorer
