// The trace as JSON for lessons and notes: the key and rules, start, goal, steps and summary.
#pragma once

#include "float_text.h"
#include "trace.h"

#include <string>

namespace explorer {

// {"key": ..., "diagonals": ..., "heuristic": ..., "weight": ..., "start": [x, y],
// "goal": [x, y], "steps": [...], "summary": {...}}, one step a line.
std::string traceJson(const Trace& trace);

// Where the same text goes when it is written as it is made: piece by piece, in order.
class JsonSink {
public:
    virtual void write(const std::string& piece) = 0;

protected:
    ~JsonSink() = default;
};

// The text traceJson gives, into sink a piece at a time: one step's line is the most it holds.
void writeTraceJson(const Trace& trace, JsonSink& sink);

// The first search's trace with the replanning's beside it: the same and
// "replan": {"steps": [...], "summary": {...}, "reexpanded": N}; whole, or into sink.
std::string replannedTraceJson(const Trace& first, const Trace& replan);
void writeReplannedTraceJson(const Trace& first, const Trace& replan, JsonSink& sink);

}  // namespace explorer
