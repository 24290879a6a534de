// Iterative deepening told from its records: a stack replayed, opens pushing and closes
// popping.
#include "deepening_panel_text.h"

#include "float_text.h"
#include "pseudocode_lines.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace explorer {

namespace {

// Rebuilds the state of an iterative deepening search at a given step by replaying the trace from
// its first record. An open pushes a cell on the path, a parent record fills in that cell's g and
// f, and any other record pops it. The counts, the current threshold, the deepest cells of the
// path and the marked pseudocode line all come from that replay. Nothing is kept between calls, so
// any step can be asked for in any order.
constexpr std::size_t kPathCellsShown = 6;

// The values are indices into kAlgorithm, read row by row from left to right, so a line added
// there needs its name at the same place here. The static_assert catches a missing name but not
// two swapped ones.
enum DeepeningLine : int {
    FirstThreshold,
    EachIteration,
    EnterCell,
    CutAbove,
    StopAtGoal,
    TryNeighbours,
    BackUp,
    RaiseThreshold,
    NoLine,
};

constexpr PseudocodeLine kAlgorithm[] = {
    {0, "threshold = h(start)"},       {0, "repeat, depth-first from the start:"},
    {1, "enter a cell: g, f = g + h"}, {1, "if f > threshold: note f, back up (cut)"},
    {1, "if it is the goal: stop"},    {1, "try each neighbour not on the path"},
    {1, "all tried: back up (close)"}, {0, "threshold = smallest f cut; none: no path"},
};
static_assert(std::size(kAlgorithm) == NoLine, "a line a name");

struct Entered {
    std::int32_t x;
    std::int32_t y;
    float g;
    float f;
};

std::string cellName(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace

std::vector<PanelLine> deepeningSidePanelLines(const Trace& trace, std::int32_t step,
                                               std::int32_t closedByAStar) {
    // A step below zero replays nothing, and one past the trace replays all of it.
    const auto end = static_cast<std::size_t>(
        std::clamp<std::int32_t>(step, 0, static_cast<std::int32_t>(trace.steps.size())));
    const GridSetup& setup = trace.setup;
    std::vector<Entered> path;
    std::size_t iteration = 0;
    std::int64_t enteredNow = 0;
    std::int64_t enteredAll = 0;
    int current = NoLine;
    for (std::size_t i = 0; i < end; ++i) {
        const TraceStep& s = trace.steps[i];
        const TraceRecord& r = s.record;
        if (r.kind == StepOpen) {
            // An open of the start cell is what marks a new iteration: it raises the iteration
            // number and restarts the count for this time, while the count in all runs on.
            const bool root = r.x == setup.startX && r.y == setup.startY;
            if (root) {
                ++iteration;
                enteredNow = 0;
            }
            ++enteredNow;
            ++enteredAll;
            path.push_back(Entered{static_cast<std::int32_t>(r.x), static_cast<std::int32_t>(r.y),
                                   0.0f, 0.0f});
            // The first open of the start marks the initial threshold; every later one means the
            // threshold was raised and the search began again.
            current = root ? (iteration == 1 ? FirstThreshold : RaiseThreshold) : EnterCell;
        } else if (r.kind == StepParent) {
            if (!path.empty()) {
                // The parent record describes the cell pushed last, whose g and f were 0 until
                // now.
                path.back().g = s.g;
                path.back().f = s.key;
            }
            current = EnterCell;
        } else {
            // A close is read as a cut when the record just before it is the same cell's parent
            // record. Parent (3,2) then close (3,2) is a cut; with an open of (4,2) and its
            // records in between, the close of (3,2) is a plain back up.
            const bool cut = i > 0 && trace.steps[i - 1].record.kind == StepParent &&
                             trace.steps[i - 1].record.x == r.x &&
                             trace.steps[i - 1].record.y == r.y;
            current = cut ? CutAbove : BackUp;
            if (!path.empty()) {
                path.pop_back();
            }
        }
    }
    const bool ended = end == trace.steps.size();
    // At the end of a successful search this overrides whatever line the last record chose.
    if (ended && trace.summary.reached) {
        current = StopAtGoal;
    }
    std::vector<PanelLine> lines;
    const std::size_t iterations = trace.iterations.size();
    // iteration counts from 1 and the list from 0, hence the - 1. Before the first record
    // iteration is 0, and the threshold shows as 0 instead of reading outside the list.
    const float threshold =
        iteration > 0 && iteration <= iterations ? trace.iterations[iteration - 1].threshold : 0.0f;
    lines.push_back({"Iteration " + std::to_string(iteration) + " of " +
                         std::to_string(iterations) + ", threshold " + floatText(threshold),
                     PanelTone::Heading});
    std::string counts = "Entered " + std::to_string(enteredNow) + " this time, " +
                         std::to_string(enteredAll) + " in all";
    // A negative count leaves the comparison with A* out of the line.
    if (closedByAStar >= 0) {
        counts += "; A* closes " + std::to_string(closedByAStar);
    }
    lines.push_back({counts, PanelTone::Quiet});
    if (trace.summary.recordsCut) {
        lines.push_back({"The trace keeps the first " + std::to_string(trace.steps.size()) +
                             " records of " + std::to_string(trace.summary.visited) +
                             " cells entered",
                         PanelTone::Alert});
    }
    lines.push_back({"Path in progress: " + std::to_string(path.size()) + " cells, deepest first",
                     PanelTone::Heading});
    for (std::size_t i = 0; i < path.size() && i < kPathCellsShown; ++i) {
        // Read from the back of the stack: of 9 cells, entries 8 down to 3 are listed, and the
        // line after the loop says "and 3 more".
        const Entered& e = path[path.size() - 1 - i];
        // Only the bottom entry of the stack can be the start, and it is named in place of its
        // figures.
        const bool root = e.x == setup.startX && e.y == setup.startY && i + 1 == path.size();
        lines.push_back(
            {cellName(e.x, e.y) +
             (root ? std::string(" the start") : " g " + floatText(e.g) + " f " + floatText(e.f))});
    }
    if (path.size() > kPathCellsShown) {
        lines.push_back(
            {"and " + std::to_string(path.size() - kPathCellsShown) + " more", PanelTone::Quiet});
    }
    lines.push_back({""});
    addPseudocodeLines(kAlgorithm, current, lines);
    return lines;
}

}  // namespace explorer
