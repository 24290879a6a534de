// The trace as JSON for lessons and notes: the key and rules, start, goal, steps and summary.
#pragma once

#include "trace.h"

#include <string>

namespace explorer {

// The fewest digits that read back as the same 32-bit float ("1", "2.4142141", "10"), with an
// exponent only for the very small and the very large.
std::string floatText(float value);

// {"key": ..., "diagonals": ..., "heuristic": ..., "weight": ..., "start": [x, y],
// "goal": [x, y], "steps": [...], "summary": {...}}, one step a line.
std::string traceJson(const Trace& trace);

}  // namespace explorer
