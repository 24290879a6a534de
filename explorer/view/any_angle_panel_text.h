// The pseudocode of Theta* with the line of the current record, and its path beside the
// 8-connected cheapest.
#pragma once

#include "panel_text.h"

#include <cstdint>
#include <vector>

namespace explorer {

// The heading, the cells closed up to the step, the path's length against the cheapest
// 8-connected one (both-open), and the algorithm with its current line.
void addAnyAngleAlgorithmLines(const Trace& trace, std::int32_t step,
                               std::vector<PanelLine>& lines);

}  // namespace explorer
