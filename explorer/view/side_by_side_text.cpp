// The lines beneath each search shown side by side.
#include "side_by_side_text.h"

#include "float_text.h"
#include "step_state.h"

#include <string>

namespace explorer {

namespace {

// The rule, the distance and the weight as far as the key reads them.
std::string rulesText(const SearchSettings& search) {
    std::string text = std::string("diagonals ") + diagonalRuleRow(search.diagonals).name;
    const SearchChoice key = search.choice;
    // The heuristic is named only for the searches listed here, so a new search whose key reads h
    // must be added to the condition.
    if (key == SearchChoice::Distance || key == SearchChoice::AStar ||
        key == SearchChoice::Weighted) {
        text += std::string(", h ") + heuristicRow(search.heuristic).name;
    }
    if (search.choice == SearchChoice::Weighted) {
        text += ", W " + floatText(search.weight);
    }
    return text;
}

}  // namespace

// The first four lines are given at any step and the result only at the end. The counters come
// from stateAtStep, and its step, not shown itself, is what is printed and compared with the
// total.
std::vector<PanelLine> sideBySideLines(const Trace& trace, std::int32_t shown) {
    const SearchKind& kind = searchKind(trace.settings.choice);
    const StepState state = stateAtStep(trace, shown);
    const auto total = static_cast<std::int32_t>(trace.steps.size());
    std::vector<PanelLine> lines = {
        {kind.label, PanelTone::Heading},
        {rulesText(trace.settings), PanelTone::Quiet},
        {"Record " + std::to_string(state.step) + " of " + std::to_string(total)},
        {"Closed " + std::to_string(state.closedCount) + ", open " +
         std::to_string(state.openCount) + ", stale " + std::to_string(state.staleCount)},
    };
    // Returning here keeps the path and its cost from being told before the last record is shown.
    if (state.step < total) {
        return lines;
    }
    const TraceSummary& summary = trace.summary;
    // This has to come before the path is measured: on an empty path, size() - 1 would wrap round
    // to a huge number.
    if (!summary.reached) {
        lines.push_back({"The goal was not reached", PanelTone::Alert});
        return lines;
    }
    // The exact costs are compared, not the floats made for the ratio text, so rounding to float
    // cannot make a dearer path look cheapest. Another path of equal cost counts as cheapest too.
    const bool cheapest = summary.exactPathCost == summary.exactOptimalCost;
    // A path lists its cells with both ends, so 5 cells are 4 moves.
    lines.push_back({"Path " + std::to_string(summary.path.size() - 1) + " moves, cost " +
                         readableCost(summary.exactPathCost),
                     PanelTone::Heading});
    lines.push_back(
        {"Cheapest " + readableCost(summary.exactOptimalCost) +
             (cheapest ? ": this is a cheapest path"
                       : ", ratio " + ratioText(static_cast<float>(summary.exactPathCost),
                                                static_cast<float>(summary.exactOptimalCost))),
         cheapest ? PanelTone::Plain : PanelTone::Alert});
    return lines;
}

}  // namespace explorer
