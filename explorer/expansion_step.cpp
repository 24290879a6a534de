// One expansion at a time: steps that end just before a cell is closed, so each shows a whole
// close with the opens and parent links it made.
#include "expansion_step.h"

#include "explorer_app.h"

#include <algorithm>

namespace explorer {

namespace {

bool closesACell(const TraceStep& step) {
    return step.record.kind == StepClose && !step.record.stale;
}

std::int32_t recordCount(const std::vector<TraceStep>& steps) {
    return static_cast<std::int32_t>(steps.size());
}

}  // namespace

std::int32_t expansionEndAfter(const std::vector<TraceStep>& steps, std::int32_t k) {
    const std::int32_t n = recordCount(steps);
    // Before the start's close there is no expansion to finish: the first one runs on to the
    // second cell closed; from anywhere else the expansion under way ends at the next close.
    std::int32_t firstClose = 0;
    while (firstClose < n && !closesACell(steps[static_cast<std::size_t>(firstClose)])) {
        ++firstClose;
    }
    std::int32_t at = std::max(k + 1, firstClose + 1);
    while (at < n && !closesACell(steps[static_cast<std::size_t>(at)])) {
        ++at;
    }
    return std::min(at, n);
}

std::int32_t expansionStartBefore(const std::vector<TraceStep>& steps, std::int32_t k) {
    std::int32_t at = k > recordCount(steps) ? recordCount(steps) : k;
    --at;
    while (at > 0 && !closesACell(steps[static_cast<std::size_t>(at)])) {
        --at;
    }
    return at < 0 ? 0 : at;
}

void stepOneExpansion(ExplorerState& s) {
    if (!s.hasTrace) {
        return;
    }
    if (s.comparing && s.sideBySide.by == CompareBy::Closed) {
        goToStep(s, s.step + 1);
        return;
    }
    goToStep(s, expansionEndAfter(s.trace.steps, s.step));
}

void stepOneExpansionBack(ExplorerState& s) {
    if (!s.hasTrace) {
        return;
    }
    if (s.comparing && s.sideBySide.by == CompareBy::Closed) {
        goToStep(s, s.step - 1);
        return;
    }
    goToStep(s, expansionStartBefore(s.trace.steps, s.step));
}

}  // namespace explorer
