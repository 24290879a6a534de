// The heuristic lab on one grid in memory (the page's Lab panel runs it on the grid shown):
// the same combinations, rows, CSV and chart as --lab and --lab-chart give for that grid's
// file.
#pragma once

#include "lab_sweep.h"

#include <string>

namespace explorer {

struct GridLab {
    bool ran = false;
    std::string csv;
    std::string svg;
    std::string message;  // why it did not run
};

// Every key, distance and weight of the lab's defaults under the rule, on one thread; title
// names the grid in the chart as --lab-chart names its file.
GridLab runGridLab(const GridSetup& setup, search::DiagonalRule rule, const std::string& title,
                   LabClock clock);

}  // namespace explorer
