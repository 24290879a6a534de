// Theta*: A* whose parent links may join any two cells in line of sight, so its path is a few
// straight segments at any angle rather than a chain of the eight moves.
#pragma once

#include "search_settings.h"
#include "trace.h"

#include <string>

namespace explorer {

constexpr const char* kAnyAngleName = "theta";
constexpr const char* kAnyAngleLabel = "Theta* (any-angle A*)";

bool usesAnyAngle(const SearchSettings& settings);

// False, with one line naming the first ground cell that weighs other than 1: a segment's cost
// is its length, which holds only where every cell costs the same.
bool anyAngleFits(const GridSetup& setup, std::string& refusal);

// Whether the segment between the centres of two cells crosses only ground: every cell whose
// inside it passes through is open, and where it passes exactly through a corner, the two
// cells it only touches there are not both walls.
bool inLineOfSight(const GridSetup& setup, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                   std::int32_t y1);

// The trace of Theta* on a setup that fits, h the straight line to the goal: parent records
// link a cell to the cell in sight its route turns at; a cell whose g falls after it was
// closed is opened again. The summary's path lists the turning points, goal back to start, its
// cost their segments' lengths; the cheapest it is held against is the grid's 8-connected one
// under the rule both-open, whatever rule the settings hold.
Trace buildAnyAngleTrace(const GridSetup& setup, const SearchSettings& settings);

}  // namespace explorer
