// search_explorer --gif: the search of a grid as an animated GIF for slides, a frame every few
// records, without a window.
#pragma once

#include "command_line.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace explorer {

// About this many frames when --every is not given.
constexpr std::int32_t kAboutGifFrames = 200;

// The records shown, in order: 0, every, 2 every, ... and always the last.
std::vector<std::int32_t> gifFrameSteps(std::int32_t records, std::int32_t every);

// The every that keeps records to about kAboutGifFrames frames.
std::int32_t defaultGifEvery(std::int32_t records);

// Loads the grid, searches it and writes the animation: 0, or 1 with one line on err.
int runGifCommand(const char* programName, const ExplorerOptions& options, std::ostream& err);

}  // namespace explorer
