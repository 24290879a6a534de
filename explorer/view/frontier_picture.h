// The second frontier of a two-frontier search drawn over the grid's picture: the cells the
// search from the goal has reached framed in a colour of their own, the meeting cell, and the
// path through it at the end (which the demos' renderer cannot follow, the goal's links
// pointing the other way).
#pragma once

#include "grid_view.h"
#include "trace.h"

#include <cstdint>

struct SDL_Surface;

namespace explorer {

// What the goal's frontier has reached after the trace's first k records, one flag a cell.
std::vector<bool> reachedFromGoal(const Trace& trace, std::int32_t k);

// Draws the marks of step k through the view, when the trace is a two-frontier search;
// nothing otherwise. withPath: also the found path once the trace is at its end.
void drawFrontierMarks(SDL_Surface* surface, const GridView& view, const Trace& trace,
                       std::int32_t k, bool withPath);

// Jump point search's scans and pruned neighbours up to step k, through the view: a small
// square in the middle of each cell scanned, a smaller one in the corner of each neighbour
// left out; nothing for other searches.
void drawJumpMarks(SDL_Surface* surface, const GridView& view, const Trace& trace, std::int32_t k);

constexpr std::uint8_t kScannedRed = 235;
constexpr std::uint8_t kScannedGreen = 190;
constexpr std::uint8_t kScannedBlue = 0;

// The colour of the goal's frontier.
constexpr std::uint8_t kGoalFrontierRed = 190;
constexpr std::uint8_t kGoalFrontierGreen = 40;
constexpr std::uint8_t kGoalFrontierBlue = 200;

}  // namespace explorer
