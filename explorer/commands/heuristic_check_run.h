// search_explorer --check-heuristic: the true cost to the goal of every cell and where the
// chosen estimate exceeds it or drops too fast, without a window.
#pragma once

#include "command_line.h"
#include "heuristic_check.h"

#include <iosfwd>

namespace explorer {

// The costs a row a line, then the cells and moves the check finds and the worst overestimate.
void writeHeuristicCheck(const GridSetup& setup, const SearchSettings& settings,
                         const HeuristicCheck& check, std::ostream& out);

// Loads the grid and checks its estimate: 0, or 1 with one line on err when the grid cannot be
// read or has no goal.
int runHeuristicCheck(const char* programName, const ExplorerOptions& options, std::ostream& out,
                      std::ostream& err);

}  // namespace explorer
