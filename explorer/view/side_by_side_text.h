// The lines beneath each search shown side by side: its key, rules and counts, and its result.
#pragma once

#include "panel_text.h"
#include "trace.h"

#include <cstdint>
#include <vector>

namespace explorer {

// The lines under one search's picture: what it is, its counters after the records shown,
// and at its end its path's cost beside the cheapest.
std::vector<PanelLine> sideBySideLines(const Trace& trace, std::int32_t shown);

}  // namespace explorer
