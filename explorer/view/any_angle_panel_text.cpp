// Theta* told line by line.
#include "any_angle_panel_text.h"

#include "float_text.h"
#include "pseudocode_lines.h"

#include <iterator>
#include <string>

namespace explorer {

namespace {

// Tells where Theta* stands after a given number of records: the cells closed so far, the path
// once the trace is complete, and the pseudocode with one line marked. lineOfRecord picks that
// line from the latest record, looking back through the trace where the record alone does not
// decide. The enumerators double as indices into kAlgorithm, so both must keep the same order; the
// static_assert compares only their number.
enum AnyAngleLine : int {
    PushStart,
    WhileOpen,
    PopSmallest,
    SkipStale,
    StopAtGoal,
    EachNeighbour,
    ParentInSight,
    LinkToParent,
    LinkToCell,
    NoLine,
};

constexpr PseudocodeLine kAlgorithm[] = {
    {0, "push the start, its own parent"},
    {0, "while the open list is not empty:"},
    {1, "pop the cell of the smallest g + h"},
    {1, "if it is closed: skip it (stale); close it"},
    {1, "if it is the goal: stop"},
    {1, "for each neighbour n in sight of the cell:"},
    {2, "if n is in sight of the cell's parent p:"},
    {3, "g' = g(p) + |p n|, parent p"},
    {2, "else g' = g + |cell n|, parent the cell"},
};
static_assert(std::size(kAlgorithm) == NoLine, "a line a name");

int lineOfRecord(const Trace& trace, std::size_t i) {
    const TraceRecord& r = trace.steps[i].record;
    switch (r.kind) {
        case StepOpen:
            // Record 0 is the start being pushed; an open at any later index is put down to a
            // neighbour.
            return i == 0 ? PushStart : EachNeighbour;
        case StepClose:
            // Tested before the goal, so a stale entry of the goal cell shows as skipped, not as
            // the stop.
            if (r.stale) {
                return SkipStale;
            }
            return r.x == trace.setup.goalX && r.y == trace.setup.goalY ? StopAtGoal : PopSmallest;
        default: {
            // Linked past the cell just closed: its parent was in sight.
            for (std::size_t k = i; k-- > 0;) {
                // The nearest earlier close that is not stale names the cell being expanded; stale
                // ones are passed over because they expand nothing.
                const TraceRecord& close = trace.steps[k].record;
                if (close.kind == StepClose && !close.stale) {
                    // With (4,4) just closed, a link whose parent is (4,4) marks LinkToCell, and
                    // one whose parent is (2,3) marks LinkToParent.
                    return close.x == r.parentX && close.y == r.parentY ? LinkToCell : LinkToParent;
                }
            }
            return LinkToCell;
        }
    }
}

}  // namespace

void addAnyAngleAlgorithmLines(const Trace& trace, std::int32_t step,
                               std::vector<PanelLine>& lines) {
    std::int32_t closed = 0;
    for (std::int32_t i = 0; i < step && i < static_cast<std::int32_t>(trace.steps.size()); ++i) {
        const TraceRecord& r = trace.steps[static_cast<std::size_t>(i)].record;
        closed += r.kind == StepClose && !r.stale ? 1 : 0;
    }
    lines.push_back({"Cells closed " + std::to_string(closed), PanelTone::Quiet});
    const TraceSummary& summary = trace.summary;
    if (summary.reached && step >= static_cast<std::int32_t>(trace.steps.size())) {
        // A path of 4 cells has 3 segments.
        lines.push_back({"Path " + readableNumber(summary.exactPathCost) + ", " +
                             std::to_string(summary.path.size() - 1) + " segments",
                         PanelTone::Quiet});
        if (summary.optimalKnown) {
            lines.push_back({"8-connected cheapest " + readableNumber(summary.exactOptimalCost),
                             PanelTone::Quiet});
        }
    }
    // step counts records applied, so the latest is at step - 1. At step 0 NoLine is passed, which
    // is one past the last line's index.
    const int current = step > 0 ? lineOfRecord(trace, static_cast<std::size_t>(step - 1)) : NoLine;
    addPseudocodeLines(kAlgorithm, current, lines);
}

}  // namespace explorer
