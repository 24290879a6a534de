// The panel's wording: where the search is, the cell under the pointer, and at the end how far
// each key's path is from the cheapest.
#include "panel_text.h"
#include "any_angle_search.h"
#include "key_names.h"
#include "two_frontier_search.h"

#include "float_text.h"
#include "step_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace explorer {

namespace {

std::string cellName(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// A parent switch whose new g prints as the old one: the search compared the new sum before
// rounding it to the 32-bit g it stores, and it was lower by less than that float's last bit.
bool equalInPrint(const Trace& trace, std::size_t index) {
    const TraceStep& step = trace.steps[index];
    if (step.record.kind != StepParent) {
        return false;
    }
    for (std::size_t i = index; i-- > 0;) {
        const TraceStep& earlier = trace.steps[i];
        if (earlier.record.kind == StepParent && earlier.record.x == step.record.x &&
            earlier.record.y == step.record.y) {
            return floatText(earlier.g) == floatText(step.g);
        }
    }
    return false;
}

void addStepLines(const PanelInput& input, const Trace& trace, const StepState& state,
                  std::vector<PanelLine>& lines) {
    const std::int32_t total = static_cast<std::int32_t>(trace.steps.size());
    lines.push_back({"Step " + std::to_string(state.step) + " of " + std::to_string(total),
                     PanelTone::Heading});
    if (state.step == 0) {
        lines.push_back({"No record applied yet"});
    } else {
        const std::size_t index = static_cast<std::size_t>(state.step - 1);
        lines.push_back({"Record " + std::to_string(state.step) + ": " +
                         describeTraceStep(trace.steps[index])});
        if (equalInPrint(trace, index)) {
            lines.push_back(
                {"equal in print: the new sum is lower in the last bit of a 32-bit float",
                 PanelTone::Quiet, false, 1});
        }
    }
    if (state.step < total && input.answerHidden) {
        lines.push_back({input.hiddenNext.empty()
                             ? "Next: which cell is closed? (q ends the prediction)"
                             : input.hiddenNext,
                         PanelTone::Quiet});
    } else if (state.step < total) {
        lines.push_back(
            {"Next: " + describeTraceStep(trace.steps[static_cast<std::size_t>(state.step)]),
             PanelTone::Quiet});
    } else {
        lines.push_back({"End of the log", PanelTone::Quiet});
    }
    lines.push_back({"Open " + std::to_string(state.openCount) + "   closed " +
                     std::to_string(state.closedCount) + "   stale entries taken " +
                     std::to_string(state.staleCount)});
    lines.push_back({std::string(input.playing ? "Playing" : "Paused") + ", " +
                     std::to_string(input.paceMs) + " ms a step"});
}

// A stealth map's cells name their terrain level, which is also the weight a search reads.
std::string terrainText(const CellTerrain& terrain, bool stealthLevels) {
    const std::string weight = floatText(terrain.weight);
    const std::string kind = terrain.walkable == 1 ? "ground" : "wall";
    if (stealthLevels) {
        return "level " + weight + " (weight " + weight + "), " + kind;
    }
    return "weight " + weight + ", " + kind;
}

bool onPath(const TraceSummary& summary, std::int32_t x, std::int32_t y) {
    for (const CellPosition& cell : summary.path) {
        if (cell.x == x && cell.y == y) {
            return true;
        }
    }
    return false;
}

// Where the cell stands on the lists, and on the path once the log has run out.
std::string marksText(const Trace& trace, const StepState& state, std::int32_t x, std::int32_t y,
                      bool isStart) {
    const CellAtStep& cell = state.at(x, y);
    std::string marks = cell.open ? "open" : cell.closed ? "closed" : "not on the open list";
    if (!cell.open && !cell.closed && !cell.reached && !isStart) {
        marks = "not reached";
    }
    const bool atEnd = state.step == static_cast<std::int32_t>(trace.steps.size());
    if (atEnd && onPath(trace.summary, x, y)) {
        marks += ", on the path";
    }
    return marks;
}

std::string parentText(const CellAtStep& cell, bool isStart) {
    if (cell.parentX != -1 && cell.parentY != -1) {
        return "parent " + cellName(cell.parentX, cell.parentY);
    }
    return isStart ? "the start: no parent" : "no parent";
}

std::string figuresText(const CellAtStep& cell, bool isStart, std::int32_t step) {
    if (cell.reached) {
        return "g " + floatText(cell.g) + "   key " + floatText(cell.key);
    }
    if (isStart && step > 0) {
        return "g 0   key: none, the start is the only entry";
    }
    return "g -   key -";
}

// The cell's cost by the cheapest route from the start, beside the g the search gave it and
// in the same 32-bit form; an any-angle search is held against the 8-connected routes. A g
// this close to the exact cheapest is the cheapest route's, its sum rounded in another order,
// and is said as its own digits, so that equal routes read equal.
std::string cheapestText(const std::vector<double>& costs, std::size_t index,
                         const CellAtStep& cell, bool anyAngle) {
    constexpr double kRounding = 1e-5;
    const char* name = anyAngle ? "8-connected cheapest g" : "cheapest g";
    if (index >= costs.size() || std::isnan(costs[index])) {
        return std::string(name) + " -, no route from the start";
    }
    const double cheapest = costs[index];
    const double g = static_cast<double>(cell.g);
    if (cell.reached && std::fabs(g - cheapest) <= kRounding * std::max(1.0, cheapest)) {
        return std::string(name) + " " + floatText(cell.g);
    }
    return std::string(name) + " " + floatText(static_cast<float>(cheapest));
}

// The cell under the pointer: its terrain, and with a trace its marks and figures at the step.
void addCellLines(const PanelInput& input, const StepState* state, std::vector<PanelLine>& lines) {
    const std::int32_t x = input.hoverX;
    const std::int32_t y = input.hoverY;
    lines.push_back({"Cell " + cellName(x, y), PanelTone::Heading});
    if (input.setup == nullptr) {
        return;
    }
    const GridSetup& setup = *input.setup;
    lines.push_back({terrainText(setup.at(x, y), input.stealthLevels)});
    if (state == nullptr) {
        return;
    }
    const CellAtStep& cell = state->at(x, y);
    const bool isStart = x == setup.startX && y == setup.startY;
    lines.push_back({marksText(*input.trace, *state, x, y, isStart)});
    lines.push_back({parentText(cell, isStart)});
    lines.push_back({figuresText(cell, isStart, state->step)});
    if (input.cheapestCosts != nullptr) {
        lines.push_back({cheapestText(*input.cheapestCosts, setup.indexOf(x, y), cell,
                                      usesAnyAngle(input.trace->settings))});
    }
    if (setup.hasGoal()) {
        const HeuristicRow& heuristic = heuristicRow(input.settings.heuristic);
        const double h = heuristic.distance(x, y, setup.goalX, setup.goalY);
        lines.push_back({"h " + readableNumber(h) + " (" + heuristic.toGoal + ")"});
    }
}

std::string comparisonText(const SearchKind& kind, const TraceSummary& summary, bool shown) {
    std::string text = std::string(shown ? "> " : "   ") + kind.title + ": ";
    if (!summary.reached) {
        return text + "goal not reached";
    }
    return text + "cost " + readableCost(summary.exactPathCost) + ", ratio " +
           ratioText(summary.exactPathCost, summary.exactOptimalCost);
}

// Two costs with as few decimals as tell them apart (two at least, six at most), trailing
// zeros dropped: "12.24" beside "11.07", "3.4142" beside "3.4143".
std::string costWithDecimals(double cost, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, cost);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

void costsApart(double a, double b, std::string& aText, std::string& bText) {
    for (int decimals = 2; decimals <= 6; ++decimals) {
        aText = costWithDecimals(a, decimals);
        bText = costWithDecimals(b, decimals);
        if (aText != bText) {
            return;
        }
    }
}

// Where a path that is not the cheapest went wrong, with the cell's cost when it was closed
// beside its cheapest, and the keys that show it.
void addCostlyCloseLines(const Trace& trace, std::vector<PanelLine>& lines) {
    const TraceSummary& summary = trace.summary;
    const std::int32_t index = summary.firstCostlyClose;
    if (index < 0) {
        return;
    }
    const StepRecord& record = trace.steps[static_cast<std::size_t>(index)].record;
    std::string closedWith;
    std::string cheapest;
    costsApart(summary.costlyCloseCost, summary.costlyCloseCheapest, closedWith, cheapest);
    lines.push_back({"Went wrong at record " + std::to_string(index + 1) + ": " +
                         cellName(record.x, record.y) + " closed with g " + closedWith,
                     PanelTone::Alert});
    lines.push_back({"its cheapest is " + cheapest, PanelTone::Alert, false, 1});
    lines.push_back({"c: go to that record, p: show the cheapest path", PanelTone::Quiet});
}

void addResultLines(const PanelInput& input, const Trace& trace, std::vector<PanelLine>& lines) {
    const TraceSummary& summary = trace.summary;
    lines.push_back({"Result", PanelTone::Heading});
    if (!summary.reached) {
        lines.push_back({"The goal was not reached", PanelTone::Alert});
    } else {
        // A path's length in moves, as everywhere; its cells said as such. An any-angle path is
        // its turning points, joined by straight lines.
        const std::size_t cells = summary.path.size();
        lines.push_back({usesAnyAngle(trace.settings)
                             ? "Path " + std::to_string(cells) + " points, length " +
                                   readableCost(summary.exactPathCost)
                             : "Path " + std::to_string(cells - 1) + " moves (" +
                                   std::to_string(cells) + " cells), cost " +
                                   readableCost(summary.exactPathCost)});
    }
    if (!input.expectedLength.empty()) {
        lines.push_back({input.expectedLength});
    }
    if (!summary.optimalKnown) {
        lines.push_back({"No route to the goal exists"});
        return;
    }
    lines.push_back(
        {(usesAnyAngle(trace.settings) ? "8-connected (both-open) " : "Cheapest possible ") +
         readableCost(summary.exactOptimalCost) +
         (summary.reached ? ", ratio " + ratioText(summary.exactPathCost, summary.exactOptimalCost)
                          : "")});
    if (!input.wrongTurnHidden) {
        addCostlyCloseLines(trace, lines);
    }
    if (input.comparison == nullptr) {
        return;
    }
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        const SearchKind& kind = kSearchKinds[i];
        lines.push_back({comparisonText(kind, (*input.comparison)[static_cast<std::size_t>(i)],
                                        kind.choice == trace.settings.choice)});
    }
}

// The choices besides the key, and what they promise about the path.
void addSettingsLines(const SearchSettings& settings, std::vector<PanelLine>& lines) {
    std::string text = std::string("Diagonals ") + diagonalRuleRow(settings.diagonals).label +
                       ", h " + heuristicRow(settings.heuristic).name;
    if (settings.choice == SearchChoice::Weighted) {
        text += ", W " + floatText(settings.weight);
    }
    lines.push_back({text, PanelTone::Quiet});
    const std::string warning = cheapestWarning(settings);
    if (!warning.empty()) {
        lines.push_back({warning, PanelTone::Alert});
    }
}

}  // namespace

std::string ratioText(float cost, float cheapest) {
    if (cheapest <= 0.0f) {
        return "-";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f",
                  static_cast<double>(cost) / static_cast<double>(cheapest));
    return buffer;
}

// A cost as a reader compares it: six decimals, trailing zeros dropped. The exact costs this
// is given make paths of equal cost read equal; the floats the search stored need not.
std::string readableCost(double cost) {
    return readableNumber(cost);
}

std::string describeTraceStep(const TraceStep& step) {
    const StepRecord& r = step.record;
    switch (r.kind) {
        case StepOpen:
            return "Open " + cellName(r.x, r.y);
        case StepClose:
            return "Close " + cellName(r.x, r.y) + (step.record.stale ? ", stale" : "");
        default:
            return "Parent " + cellName(r.x, r.y) + " <- " + cellName(r.parentX, r.parentY) +
                   ", g " + floatText(step.g) + ", key " + floatText(step.key);
    }
}

std::vector<PanelLine> panelLines(const PanelInput& input) {
    std::vector<PanelLine> lines;
    lines.push_back({"Key: " + std::string(keyLabelOf(input.settings)), PanelTone::Heading});
    addSettingsLines(input.settings, lines);
    lines.push_back(
        {"Grid: " + input.fileName + (input.unsaved ? " (not saved)" : ""), PanelTone::Quiet});
    if (!input.scenario.empty()) {
        lines.push_back({input.scenario, PanelTone::Quiet});
    }
    lines.push_back({""});
    StepState state;
    const StepState* shown = nullptr;
    if (input.trace == nullptr && input.searching) {
        // The notice of the search comes with the message, once it has taken a while.
    } else if (input.trace == nullptr) {
        const bool placed =
            input.setup != nullptr && input.setup->hasStart() && input.setup->hasGoal();
        lines.push_back(
            {placed ? "Choose a key to run the search" : "Place a start (s) and a goal (g)",
             PanelTone::Heading});
        // Where the cells are too small to paint, s and g still place the markers.
        const bool painted =
            input.paintable.value_or(input.setup == nullptr || input.setup->isDemoSize());
        lines.push_back({painted ? "Paint with the mouse, 0-9 set the brush"
                                 : "s and g place them at the cell pointed at",
                         PanelTone::Quiet});
    } else {
        if (input.state != nullptr && input.state->step == input.step) {
            shown = input.state;
        } else {
            state = stateAtStep(*input.trace, input.step);
            shown = &state;
        }
        addStepLines(input, *input.trace, *shown, lines);
    }
    lines.push_back({""});
    if (input.hoverX >= 0 && input.hoverY >= 0) {
        addCellLines(input, shown, lines);
    } else {
        lines.push_back({"Point at a cell to see its figures", PanelTone::Quiet});
    }
    // At the end, and at the record where a dearer path went wrong (c goes there), whose
    // figures the Result block gives.
    if (input.trace != nullptr && shown != nullptr &&
        (shown->step == static_cast<std::int32_t>(input.trace->steps.size()) ||
         (shown->step == input.trace->summary.firstCostlyClose + 1 && !input.wrongTurnHidden))) {
        lines.push_back({""});
        addResultLines(input, *input.trace, lines);
    }
    if (!input.message.empty()) {
        lines.push_back({""});
        lines.push_back({input.message, PanelTone::Alert});
    }
    return lines;
}

}  // namespace explorer

namespace explorer {}  // namespace explorer
