// The summary's heuristic fields: what --check-heuristic counts, for the trace's grid and rules.
#include "heuristic_summary_json.h"

#include "float_text.h"
#include "heuristic_check.h"

namespace explorer {

std::string heuristicSummaryFields(const Trace& trace) {
    const HeuristicCheck check = checkHeuristic(trace.setup, trace.settings);
    return ", \"inadmissibleCells\": " + std::to_string(check.inadmissible.size()) +
           ", \"inconsistentMoves\": " + std::to_string(check.inconsistent.size()) +
           ", \"worstOverestimate\": " + floatText(static_cast<float>(check.worstOverestimate));
}

}  // namespace explorer
