// The trace as JSON for lessons and notes: the key and rules, start, goal, steps and summary.
#pragma once

#include "float_text.h"
#include "trace.h"

#include <string>

namespace explorer {

// {"key": ..., "diagonals": ..., "heuristic": ..., "weight": ..., "start": [x, y],
// "goal": [x, y], "steps": [...], "summary": {...}}, one step a line.
std::string traceJson(const Trace& trace);

// The first search's trace with the replanning's beside it: the same and
// "replan": {"steps": [...], "summary": {...}, "reexpanded": N}.
std::string replannedTraceJson(const Trace& first, const Trace& replan);

// {"key": ..., ..., "goal": [x, y],\n: the first lines of either.
std::string traceHeadingJson(const Trace& trace);

}  // namespace explorer
