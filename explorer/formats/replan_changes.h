// The cells a replanning changes, one a line: "x y weight" or "x y wall".
#pragma once

#include "grid_file.h"
#include "grid_setup.h"
#include "lifelong_planning_search.h"

#include <string>
#include <vector>

namespace explorer {

// The changes of the text for the setup, or false with the line and column of the first bad
// word: a cell outside the grid, a weight other than 1 to 9, the start or goal made a wall.
// Blank lines and lines from '#' on are left out.
bool parseCellChanges(const std::string& text, const GridSetup& setup,
                      std::vector<CellChange>& changes, GridFileError& error);

// The same from a file: one line "FILE:LINE:COL: ..." or "FILE: cannot open it: ..." on error.
bool readCellChanges(const std::string& path, const GridSetup& setup,
                     std::vector<CellChange>& changes, std::string& message);

}  // namespace explorer
