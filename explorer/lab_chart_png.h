// The lab's chart as a PNG picture, drawn by the explorer's own painter in the project's font.
#pragma once

#include "lab_sweep.h"

#include <string>
#include <vector>

namespace explorer {

// Whether a chart's path asks for a PNG picture (it ends in ".png", in any case); an SVG
// otherwise.
bool wantsPngChart(const std::string& path);

// The chart of the rows as PNG bytes; the program's font comes from the working directory, as
// the window's does. False, with the reason, when it cannot be drawn or encoded, or with no
// reason when the drawing's start-up failed and said why on standard error.
bool encodeLabChartPng(const char* programName, const std::vector<LabRow>& rows,
                       const std::string& title, std::vector<unsigned char>& png,
                       std::string& reason);

}  // namespace explorer
