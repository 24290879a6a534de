// The lab's chart as SVG: cells closed against the cost ratio, a labelled marker for each
// combination (its mean over a scenario's problems, with their spread), the cheapest at ratio 1;
// black on white, told apart by shape and label, so that it prints.
#pragma once

#include "lab_sweep.h"

#include <string>
#include <vector>

namespace explorer {

// title names what was searched: "room.txt", "maze.map.scen".
std::string labChartSvg(const std::vector<LabRow>& rows, const std::string& title);

}  // namespace explorer
