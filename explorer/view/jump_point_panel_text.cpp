// Jump point search told line by line.
#include "jump_point_panel_text.h"

#include "pseudocode_lines.h"

#include <iterator>
#include <string>

namespace explorer {

namespace {

// Shows which pseudocode line the latest trace record carried out, with running counts above it.
// The names here are indexes into kAlgorithm, so both must keep the same order; NoLine comes last
// and so equals the number of lines.
enum JumpLine : int {
    PushStart,
    WhileOpen,
    PopSmallest,
    SkipStale,
    StopAtGoal,
    KeepDirections,
    JumpEach,
    StopAtJumpPoint,
    PushJumpPoint,
    NoLine,
};

constexpr PseudocodeLine kAlgorithm[] = {
    {0, "push the start"},
    {0, "while the open list is not empty:"},
    {1, "pop the jump point of the smallest key"},
    {1, "if it is closed: skip it (stale); close it"},
    {1, "if it is the goal: stop"},
    {1, "keep natural and forced directions only"},
    {1, "for each kept direction: scan cell by cell"},
    {2, "stop at a wall, the goal, a forced cell"},
    {2, "push the jump point, g' = g + run x step"},
};
// This catches a missing or extra line, but not two lines swapped.
static_assert(std::size(kAlgorithm) == NoLine, "a line a name");

int lineOfRecord(const Trace& trace, std::size_t i) {
    const TraceRecord& r = trace.steps[i].record;
    switch (r.kind) {
        case StepOpen:
            return i == 0 ? PushStart : PushJumpPoint;
        case StepClose:
            // Stale is tested before the goal, so a stale close of the goal cell marks the skip
            // line and not the stop.
            if (r.stale) {
                return SkipStale;
            }
            return r.x == trace.setup.goalX && r.y == trace.setup.goalY ? StopAtGoal
                                                                        : KeepDirections;
        default:
            return PushJumpPoint;
    }
}

std::int32_t marksBefore(const std::vector<CellMark>& marks, std::int32_t step) {
    std::int32_t count = 0;
    for (const CellMark& mark : marks) {
        // A mark made by record s counts once step reaches s + 1, the same way records are
        // counted. The list may be in any order.
        count += mark.step < step ? 1 : 0;
    }
    return count;
}

}  // namespace

void addJumpPointAlgorithmLines(const Trace& trace, std::int32_t step,
                                std::vector<PanelLine>& lines) {
    std::int32_t taken = 0;
    for (std::int32_t i = 0; i < step && i < static_cast<std::int32_t>(trace.steps.size()); ++i) {
        const TraceRecord& r = trace.steps[static_cast<std::size_t>(i)].record;
        taken += r.kind == StepClose && !r.stale ? 1 : 0;
    }
    lines.push_back({"Jump points " + std::to_string(taken) + ", scanned " +
                         std::to_string(marksBefore(trace.scans, step)) + ", pruned " +
                         std::to_string(marksBefore(trace.prunedNeighbours, step)),
                     PanelTone::Quiet});
    // step is the number of records done, so the current one is at step - 1, and at step 0 no line
    // is current. step must not exceed the number of records, as lineOfRecord does not check its
    // index.
    const int current = step > 0 ? lineOfRecord(trace, static_cast<std::size_t>(step - 1)) : NoLine;
    addPseudocodeLines(kAlgorithm, current, lines);
}

}  // namespace explorer
