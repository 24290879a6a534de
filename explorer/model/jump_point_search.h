// Jump point search: A* on grids whose ground all costs the same, which expands only the cells
// where an optimal route may turn (jump points) and scans straight and diagonal runs between
// them without putting their cells on the open list.
#pragma once

#include "search_settings.h"
#include "trace.h"

#include <string>

namespace explorer {

// The key's name and label.
constexpr const char* kJumpPointName = "jps";
constexpr const char* kJumpPointLabel = "jump point search (A* over jump points)";

// Whether the settings ask for jump point search.
bool usesJumpPoints(const SearchSettings& settings);

// False, with one line, when jump point search cannot run on the setup under the settings:
// a ground cell weighs other than 1 (the first such is named), or the rule is neither always
// nor both-open.
bool jumpPointsFit(const GridSetup& setup, const SearchSettings& settings, std::string& refusal);

// The trace of jump point search on a setup that fits: an open and a parent record for each
// jump point found, a close for each taken; the summary's path lists every cell; the trace's
// scans and pruned neighbours are kept beside the records.
Trace buildJumpPointTrace(const GridSetup& setup, const SearchSettings& settings);

}  // namespace explorer
