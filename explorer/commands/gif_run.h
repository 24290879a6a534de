// search_explorer --gif: the search of a grid as an animated GIF for slides, a frame every few
// records, without a window.
#pragma once

#include "animation_frames.h"
#include "command_line.h"

#include <iosfwd>

namespace explorer {

// Loads the grid, searches it and writes the animation: 0, or 1 with one line on err.
int runGifCommand(const char* programName, const ExplorerOptions& options, std::ostream& err);

}  // namespace explorer
