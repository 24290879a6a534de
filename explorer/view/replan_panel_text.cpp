// Lifelong planning A* told line by line.
#include "replan_panel_text.h"

#include "pseudocode_lines.h"

#include <iterator>
#include <string>

namespace explorer {

namespace {

// Each enumerator is the index of its row in kAlgorithm, so a new pseudocode line needs its name
// at the same place. NoLine stays last: it equals the number of rows and also stands for no
// current line.
enum ReplanLine : int {
    ChangeCells,
    WhileBehind,
    PopSmallest,
    MakeConsistent,
    ForgetDearer,
    UpdateNeighbours,
    NoLine,
};

constexpr PseudocodeLine kAlgorithm[] = {
    {0, "new rhs round each changed cell"},    {0, "while the smallest key is below the goal's:"},
    {1, "pop the cell of the smallest key"},   {1, "if g > rhs: g = rhs (closed)"},
    {1, "else: g = infinity, queue it again"}, {1, "neighbours' rhs = least g + move"},
};
// This compares only the counts; two rows swapped without their names would still compile.
static_assert(std::size(kAlgorithm) == NoLine, "a line a name");

// i must be a valid index into the steps. An open record is put down to the changed cells in a
// replanning and to the neighbours' update in a first search.
int lineOfRecord(const Trace& trace, std::size_t i) {
    const TraceRecord& r = trace.steps[i].record;
    switch (r.kind) {
        case StepOpen:
            return trace.summary.replanned ? ChangeCells : UpdateNeighbours;
        case StepClose:
            return MakeConsistent;
        default:
            return UpdateNeighbours;
    }
}

}  // namespace

void addReplanAlgorithmLines(const Trace& trace, std::int32_t step, std::int32_t freshClosed,
                             std::vector<PanelLine>& lines) {
    std::int32_t closed = 0;
    for (std::int32_t i = 0; i < step && i < static_cast<std::int32_t>(trace.steps.size()); ++i) {
        closed += trace.steps[static_cast<std::size_t>(i)].record.kind == StepClose ? 1 : 0;
    }
    // A replanning's figure is taken from the summary, so it stays the same at every step, while a
    // first search's count grows with the records shown.
    if (trace.summary.replanned) {
        std::string line = "Re-expanded " + std::to_string(trace.summary.reexpanded);
        // Zero is a real count and is printed; only a negative value leaves the comparison out.
        if (freshClosed >= 0) {
            line += "; fresh A* closes " + std::to_string(freshClosed);
        }
        lines.push_back({line, PanelTone::Quiet});
    } else {
        lines.push_back(
            {"Closed " + std::to_string(closed) + "; paint, then r replans", PanelTone::Quiet});
    }
    const int current = step > 0 ? lineOfRecord(trace, static_cast<std::size_t>(step - 1)) : NoLine;
    addPseudocodeLines(kAlgorithm, current, lines);
}

}  // namespace explorer
