// The panel's second column: the open list at the step, in the order it will come out, and the
// search's pseudocode with the line the current record came from.
#include "any_angle_panel_text.h"
#include "any_angle_search.h"
#include "deepening_panel_text.h"
#include "float_text.h"
#include "iterative_deepening_search.h"
#include "jump_point_panel_text.h"
#include "jump_point_search.h"
#include "lifelong_planning_search.h"
#include "open_list.h"
#include "panel_text.h"
#include "pseudocode_lines.h"
#include "replan_panel_text.h"
#include "two_frontier_panel_text.h"
#include "two_frontier_search.h"

#include <cstddef>
#include <iterator>

namespace explorer {

namespace {

// As many entries as the column holds above the algorithm and the help, at the panel's
// 14-point line skip.
constexpr std::size_t kOpenEntriesShown = 10;

enum AlgorithmLine : int {
    PushStart,
    WhileOpen,
    PopSmallest,
    SkipStale,
    CloseCell,
    StopAtGoal,
    EachNeighbour,
    SkipBlocked,
    NewCost,
    PushNew,
    LinkNew,
    PushCheaper,
    LinkCheaper,
    NoLine,
};

constexpr PseudocodeLine kAlgorithm[] = {
    {0, "push the start"},
    {0, "while the open list is not empty:"},
    {1, "pop the entry of the smallest key"},
    {1, "if its cell is closed: skip it (stale)"},
    {1, "close the cell"},
    {1, "if it is the goal: stop"},
    {1, "for each neighbour the moves allow:"},
    {2, "skip walls and closed cells"},
    {2, "g' = g + weight x step"},  // with the step's factors, where the lines are made
    {2, "if never reached: push it (open)"},
    {3, "its parent = this cell, its g = g'"},
    {2, "else if g' < its g (before rounding): push it again"},
    {3, "the parent switches to this cell, g = g'"},
};
static_assert(std::size(kAlgorithm) == NoLine, "a line a name");

std::string cellName(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The line record i of the trace came from.
int lineOfRecord(const Trace& trace, std::size_t i) {
    const TraceStep& step = trace.steps[i];
    const StepRecord& r = step.record;
    switch (r.kind) {
        case StepOpen:
            return i == 0 ? PushStart : PushNew;
        case StepClose:
            if (step.record.stale) {
                return SkipStale;
            }
            return r.x == trace.setup.goalX && r.y == trace.setup.goalY ? StopAtGoal : CloseCell;
        default:
            return i > 0 && trace.steps[i - 1].record.kind == StepOpen ? LinkNew : LinkCheaper;
    }
}

std::string entryText(const OpenEntry& entry, const Trace& trace) {
    if (entry.start) {
        return cellName(entry.x, entry.y) + " the start, no key";
    }
    const GridSetup& setup = trace.setup;
    const double h =
        heuristicRow(trace.settings.heuristic).distance(entry.x, entry.y, setup.goalX, setup.goalY);
    return cellName(entry.x, entry.y) + " key " + floatText(entry.key) + " g " +
           floatText(entry.g) + " h " + readableNumber(h) + (entry.stale ? ", stale" : "");
}

void addOpenListLines(const Trace& trace, std::int32_t step, std::vector<PanelLine>& lines) {
    const std::vector<OpenEntry> entries = openListAtStep(trace, step);
    const bool ended = step >= static_cast<std::int32_t>(trace.steps.size());
    std::string heading = "Open list: " + std::to_string(entries.size()) + " entries";
    if (ended && trace.summary.reached && !entries.empty()) {
        heading += ", dropped at the goal";
    } else if (!entries.empty()) {
        heading += ", next pop first";
    }
    lines.push_back({heading, PanelTone::Heading});
    for (std::size_t i = 0; i < entries.size() && i < kOpenEntriesShown; ++i) {
        const bool next = i == 0 && !ended;
        lines.push_back({entryText(entries[i], trace),
                         entries[i].stale ? PanelTone::Quiet : PanelTone::Plain, next});
    }
    if (entries.size() > kOpenEntriesShown) {
        lines.push_back({"and " + std::to_string(entries.size() - kOpenEntriesShown) + " more",
                         PanelTone::Quiet});
    }
}

// The next pop's key is the next entry's too: the heap's order, not the key, decides.
bool tieDecides(const Trace& trace, std::int32_t step) {
    if (step >= static_cast<std::int32_t>(trace.steps.size())) {
        return false;
    }
    const std::vector<OpenEntry> entries = openListAtStep(trace, step);
    return entries.size() >= 2 && !entries[0].start && entries[0].key == entries[1].key;
}

void addAlgorithmLines(const Trace* trace, std::int32_t step, std::vector<PanelLine>& lines) {
    const int current = trace != nullptr && step > 0
                            ? lineOfRecord(*trace, static_cast<std::size_t>(step - 1))
                            : NoLine;
    addPseudocodeLines(kAlgorithm, current, lines);
    // The step's factors as every text writes them, in the line that adds them.
    lines[lines.size() - NoLine + NewCost].text =
        "g' = g + weight x (1 or " + diagonalStepText() + "); breadth: g + 1";
}

}  // namespace

std::vector<PanelLine> sidePanelLines(const PanelInput& input) {
    if (input.trace != nullptr && usesTwoFrontiers(input.trace->settings)) {
        return twoFrontierSidePanelLines(*input.trace, input.step);
    }
    if (input.trace != nullptr && usesDeepening(input.trace->settings)) {
        const TraceSummary* astar =
            input.comparison != nullptr
                ? &(*input.comparison)[static_cast<std::size_t>(SearchChoice::AStar)]
                : nullptr;
        return deepeningSidePanelLines(*input.trace, input.step,
                                       astar != nullptr ? astar->pops - astar->stale : -1);
    }
    std::vector<PanelLine> lines;
    if (input.trace != nullptr && input.answerHidden) {
        lines.push_back({"Open list: hidden while you predict", PanelTone::Heading});
    } else if (input.trace != nullptr) {
        addOpenListLines(*input.trace, input.step, lines);
    } else {
        lines.push_back({"Open list: no search yet", PanelTone::Heading});
    }
    // Where a tie decides the next pop, the rule that breaks it, in the gap's row.
    lines.push_back({input.trace != nullptr && tieDecides(*input.trace, input.step)
                         ? "a tie: the heap's order decides, not first in, first out"
                         : "",
                     PanelTone::Quiet});
    if (input.trace != nullptr && usesReplanning(input.trace->settings)) {
        const TraceSummary* astar =
            input.comparison != nullptr
                ? &(*input.comparison)[static_cast<std::size_t>(SearchChoice::AStar)]
                : nullptr;
        addReplanAlgorithmLines(*input.trace, input.step,
                                astar != nullptr ? astar->pops - astar->stale : -1, lines);
        return lines;
    }
    if (input.trace != nullptr && usesAnyAngle(input.trace->settings)) {
        addAnyAngleAlgorithmLines(*input.trace, input.step, lines);
        return lines;
    }
    if (input.trace != nullptr && usesJumpPoints(input.trace->settings)) {
        addJumpPointAlgorithmLines(*input.trace, input.step, lines);
        return lines;
    }
    addAlgorithmLines(input.trace, input.step, lines);
    return lines;
}

// The next pop, for the frame the grid draws around it; false at the end or without one.
bool nextPop(const Trace& trace, std::int32_t step, std::int32_t& x, std::int32_t& y) {
    if (usesTwoFrontiers(trace.settings)) {
        return twoFrontierNextPop(trace, step, x, y);
    }
    // Depth-first: no open list, no next pop.
    if (usesDeepening(trace.settings)) {
        return false;
    }
    if (step >= static_cast<std::int32_t>(trace.steps.size())) {
        return false;
    }
    const std::vector<OpenEntry> entries = openListAtStep(trace, step);
    if (entries.empty()) {
        return false;
    }
    x = entries[0].x;
    y = entries[0].y;
    return true;
}

}  // namespace explorer
