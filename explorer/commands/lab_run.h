// search_explorer --lab: the heuristic lab run over a grid or a scenario file, its rows
// written as CSV and, when asked, its chart as SVG.
#pragma once

#include "command_line.h"
#include "lab_sweep.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace explorer {

// The lists as typed, comma-separated; an empty text keeps the default. False with the one
// line that says why for a name or weight that is not one of the choices.
bool parseLabChoices(const ExplorerOptions& options, search::DiagonalRule gridRule,
                     LabChoices& choices, std::string& error);

// Every task's row, in the tasks' order, on up to jobs threads.
std::vector<LabRow> runLab(const std::vector<SearchSettings>& combinations,
                           const std::vector<LabProblem>& problems,
                           const std::vector<LabTask>& tasks, std::int32_t jobs, LabClock clock);

// Runs the lab as the options ask and writes its files: 0, or 2 with one line on err when a
// list, the grid, the scenario file or one of its maps cannot be read, 1 when an output cannot
// be written.
int runLabCommand(const char* programName, const ExplorerOptions& options, std::ostream& err,
                  LabClock clock);

}  // namespace explorer
