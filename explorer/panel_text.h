// The lines of the explorer's panel, worked out from the trace and the step alone, so what
// it says can be checked without a window.
#pragma once

#include "search_choice.h"
#include "trace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

enum class PanelTone { Heading, Plain, Quiet, Alert };

struct PanelLine {
    std::string text;
    PanelTone tone = PanelTone::Plain;
};

// Everything the panel reports on. trace is null when no search has run on the grid as it is.
struct PanelInput {
    SearchChoice choice = SearchChoice::AStar;
    const Trace* trace = nullptr;
    std::int32_t step = 0;
    bool playing = false;
    std::int32_t paceMs = 100;
    // The cell under the pointer, or -1 when it is off the grid.
    std::int32_t hoverX = -1;
    std::int32_t hoverY = -1;
    // The goal's figures under each of the three keys on the same grid, in kSearchKinds order.
    const std::array<TraceSummary, kSearchChoiceCount>* comparison = nullptr;
    const GridSetup* setup = nullptr;  // the grid as it is now
    std::string fileName;
    bool unsaved = false;
    std::string message;
};

std::vector<PanelLine> panelLines(const PanelInput& input);

// "Open (3,0)", "Close (1,1), stale", "Parent (3,1) <- (3,0), g 1, key 4".
std::string describeTraceStep(const TraceStep& step);

}  // namespace explorer

namespace explorer {

// The controls, for the foot of the panel.
std::vector<PanelLine> panelHelpLines();

}  // namespace explorer
