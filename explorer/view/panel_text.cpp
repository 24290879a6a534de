// The panel's wording: where the search is, the cell under the pointer, and at the end how far
// each key's path is from the cheapest.
#include "panel_text.h"
#include "any_angle_search.h"
#include "key_names.h"
#include "two_frontier_search.h"

#include "float_text.h"
#include "step_state.h"

#include <cstdio>

namespace explorer {

namespace {

std::string cellName(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

void addStepLines(const PanelInput& input, const Trace& trace, const StepState& state,
                  std::vector<PanelLine>& lines) {
    const std::int32_t total = static_cast<std::int32_t>(trace.steps.size());
    lines.push_back({"Step " + std::to_string(state.step) + " of " + std::to_string(total),
                     PanelTone::Heading});
    if (state.step == 0) {
        lines.push_back({"No record applied yet"});
    } else {
        lines.push_back({"Record " + std::to_string(state.step) + ": " +
                         describeTraceStep(trace.steps[static_cast<std::size_t>(state.step - 1)])});
    }
    if (state.step < total) {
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

std::string terrainText(const CellTerrain& terrain) {
    char text[64];
    std::snprintf(text, sizeof text, "weight %s, %s", floatText(terrain.weight).c_str(),
                  terrain.walkable == 1 ? "ground" : "wall");
    return text;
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

// The cell under the pointer: its terrain, and with a trace its marks and figures at the step.
void addCellLines(const PanelInput& input, const StepState* state, std::vector<PanelLine>& lines) {
    const std::int32_t x = input.hoverX;
    const std::int32_t y = input.hoverY;
    lines.push_back({"Cell " + cellName(x, y), PanelTone::Heading});
    if (input.setup == nullptr) {
        return;
    }
    const GridSetup& setup = *input.setup;
    lines.push_back({terrainText(setup.at(x, y))});
    if (state == nullptr) {
        return;
    }
    const CellAtStep& cell = state->at(x, y);
    const bool isStart = x == setup.startX && y == setup.startY;
    lines.push_back({marksText(*input.trace, *state, x, y, isStart)});
    lines.push_back({parentText(cell, isStart)});
    lines.push_back({figuresText(cell, isStart, state->step)});
    if (setup.hasGoal()) {
        const HeuristicRow& heuristic = heuristicRow(input.settings.heuristic);
        const double h = heuristic.distance(x, y, setup.goalX, setup.goalY);
        lines.push_back({"h " + floatText(static_cast<float>(h)) + " (" + heuristic.toGoal + ")"});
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

// Where a path that is not the cheapest went wrong, and the keys that show it.
void addCostlyCloseLines(const Trace& trace, std::vector<PanelLine>& lines) {
    const std::int32_t index = trace.summary.firstCostlyClose;
    if (index < 0) {
        return;
    }
    const StepRecord& record = trace.steps[static_cast<std::size_t>(index)].record;
    lines.push_back({"Went wrong at record " + std::to_string(index + 1) + ": closed " +
                         cellName(record.x, record.y) + " too dear",
                     PanelTone::Alert});
    lines.push_back({"c: go to that record, p: show the cheapest path", PanelTone::Quiet});
}

void addResultLines(const PanelInput& input, const Trace& trace, std::vector<PanelLine>& lines) {
    const TraceSummary& summary = trace.summary;
    lines.push_back({"Result", PanelTone::Heading});
    if (!summary.reached) {
        lines.push_back({"The goal was not reached", PanelTone::Alert});
    } else {
        // An any-angle path is its turning points, joined by straight lines.
        const char* points = usesAnyAngle(trace.settings) ? " points, length " : " cells, cost ";
        lines.push_back({"Path " + std::to_string(summary.path.size()) + points +
                         readableCost(summary.exactPathCost)});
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
    addCostlyCloseLines(trace, lines);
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
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6f", cost);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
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
    lines.push_back({""});
    StepState state;
    const StepState* shown = nullptr;
    if (input.trace == nullptr) {
        const bool placed =
            input.setup != nullptr && input.setup->hasStart() && input.setup->hasGoal();
        lines.push_back(
            {placed ? "Choose a key to run the search" : "Place a start (s) and a goal (g)",
             PanelTone::Heading});
        // Only the demos' own grid is painted; on any other s and g place the markers.
        const bool painted = input.setup == nullptr || input.setup->isDemoSize();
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
    if (input.trace != nullptr && shown != nullptr &&
        shown->step == static_cast<std::int32_t>(input.trace->steps.size())) {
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

namespace explorer {

std::vector<PanelLine> panelHelpLines() {
    return {
        {"Left/Right one record, PgUp/PgDn ten, Home/End", PanelTone::Quiet},
        {"Space play/pause, +/- pace, Enter run again", PanelTone::Quiet},
        {"k next key, d diagonals, h heuristic, [ ] weight", PanelTone::Quiet},
        {"c where it went wrong, p cheapest path, n next pop", PanelTone::Quiet},
        {"v side by side, b by closed/records, o open, w save", PanelTone::Quiet},
        {"Esc quit", PanelTone::Quiet},
        {"Mouse paints, 0-9 brush, s start, g goal", PanelTone::Quiet},
    };
}

}  // namespace explorer
