// Iterative deepening A*: depth-first searches from the start, each cut where g + h passes a
// threshold that starts at the start's h and rises to the smallest value the last one cut at,
// until one reaches the goal; no open list, only the path in progress.
#pragma once

#include "search_settings.h"
#include "trace.h"

namespace explorer {

constexpr const char* kDeepeningName = "ida";
constexpr const char* kDeepeningLabel = "IDA* (iterative deepening A*)";

// The trace keeps at most this many records (a search of the default limit would make some
// thirty million); the figures count on past them.
constexpr std::size_t kDeepeningRecordsKept = 4u << 20;

bool usesDeepening(const SearchSettings& settings);

// The trace: entering a cell is an open record and a parent record with its g and g + h,
// leaving it (done, or cut at the threshold) a close record; each iteration opens the start
// again. The cells on the path in progress are the open ones. Stops at the goal, or once
// settings.idaLimit cells were entered, when reached is false and limitReached set.
Trace buildDeepeningTrace(const GridSetup& setup, const SearchSettings& settings);

}  // namespace explorer
