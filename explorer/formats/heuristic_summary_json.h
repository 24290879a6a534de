// The heuristic check's counts as fields of a trace's JSON summary.
#pragma once

#include "trace.h"

#include <string>

namespace explorer {

// ", \"inadmissibleCells\": N, \"inconsistentMoves\": M, \"worstOverestimate\": X", to follow
// the summary's other fields.
std::string heuristicSummaryFields(const Trace& trace);

}  // namespace explorer
