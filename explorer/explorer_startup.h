// What search_explorer does for its arguments: the window, or a trace and a picture without one.
#pragma once

#include "command_line.h"

namespace explorer {

struct GridFileChoices;

// The command line's choices, and the grid file's lines where the command line gives none.
SearchSettings settingsFor(const ExplorerOptions& options, const GridFileChoices& choices);

// Writes the JSON trace and, or, the picture of a step, as the options ask; the exit status.
// Every failure is one line on stderr.
int runHeadless(const char* programName, const ExplorerOptions& options);

// The window, its buttons and the panel's font; one line on stderr and false when it cannot.
bool startExplorerWindow(const char* programName);

// Opens the window with the grid file of the options (a file not there yet starts a blank
// grid that Save creates), runs the chosen key when start and goal are placed, and loops until
// the user quits; the exit status.
int runWindow(const char* programName, const ExplorerOptions& options);

}  // namespace explorer
