// The trace as JSON for lessons and notes: the key and rules, start, goal, steps and summary.
#pragma once

#include "float_text.h"
#include "trace.h"

#include <string>

namespace explorer {

// {"key": ..., "diagonals": ..., "heuristic": ..., "weight": ..., "start": [x, y],
// "goal": [x, y], "steps": [...], "summary": {...}}, one step a line.
std::string traceJson(const Trace& trace);

}  // namespace explorer
