// The second column of a two-frontier search, from the records of each frontier apart.
#include "two_frontier_panel_text.h"

#include "float_text.h"
#include "open_list.h"
#include "pseudocode_lines.h"
#include "two_frontier_search.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>

namespace explorer {

namespace {

// Fewer entries a list than the one-sided column shows: there are two lists.
constexpr std::size_t kEntriesShown = 4;

// The names index kAlgorithm row by row, and lineOfRecord returns them for the line to mark.
// NoLine must stay last, since it serves both as the row count and as the mark for no line.
enum TwoFrontierLine : int {
    PushRoots,
    WhileBoth,
    StopWhenBound,
    TakeSmaller,
    PopOrSkip,
    CloseCell,
    EachNeighbour,
    NewCost,
    PushAndLink,
    NoteMeeting,
    NoLine,
};

constexpr PseudocodeLine kAlgorithm[] = {
    {0, "push the start on S, the goal on G"},
    {0, "while neither open list is empty:"},
    {1, "if meeting <= bound of smallest keys: stop"},
    {1, "take the side of smaller smallest key"},
    {1, "pop its smallest; closed there: skip (stale)"},
    {1, "close the cell on that side"},
    {1, "for each neighbour the moves allow:"},
    {2, "g' = g + weight x step (G: this cell's)"},
    {2, "first reach or g' < its g: push, link"},
    {2, "other side has it: meeting = g' + its g"},
};
// Catches a row or name added alone, but not two in a different order.
static_assert(std::size(kAlgorithm) == NoLine, "a line a name");

std::string cellName(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The records of one frontier, as a trace of its own, and how many of them lie in the first k.
struct SideTrace {
    Trace trace;
    // A position within this side's own steps, not within the whole trace.
    std::int32_t shown = 0;
};

// All of the side's records are copied, those after k as well, and shown tells how far to read.
// For sides S G S G G and k = 3, S gets 2 records with 2 shown, and G gets 3 with 1 shown. The
// summary is not copied.
SideTrace sideOf(const Trace& whole, bool backward, std::int32_t k) {
    SideTrace side;
    side.trace.settings = whole.settings;
    // Start and goal are not swapped for the goal's side, which is why addListLines is handed its
    // target separately.
    side.trace.setup = whole.setup;
    for (std::size_t i = 0; i < whole.steps.size(); ++i) {
        if (whole.steps[i].record.backward == backward) {
            side.trace.steps.push_back(whole.steps[i]);
            if (static_cast<std::int32_t>(i) < k) {
                ++side.shown;
            }
        }
    }
    return side;
}

// The first two records are the openings of the two roots, and bestMeetingAtStep relies on the
// same order. The meeting has no record kind of its own, so its line is not returned here.
int lineOfRecord(const Trace& trace, std::size_t i) {
    const TraceRecord& r = trace.steps[i].record;
    switch (r.kind) {
        case StepOpen:
            return i < 2 ? PushRoots : PushAndLink;
        case StepClose:
            return r.stale ? PopOrSkip : CloseCell;
        default:
            return PushAndLink;
    }
}

// The target is the root of the other side, the point this side's h is measured to: the goal for S
// and the start for G.
void addListLines(const char* name, const SideTrace& side, std::int32_t targetX,
                  std::int32_t targetY, bool ended, std::vector<PanelLine>& lines) {
    const std::vector<OpenEntry> entries = openListAtStep(side.trace, side.shown);
    lines.push_back({std::string(name) + ": " + std::to_string(entries.size()) + " entries",
                     PanelTone::Heading});
    const HeuristicRow& h = heuristicRow(side.trace.settings.heuristic);
    // h is written only where the search's key contains it, so that the numbers on the line
    // account for the key.
    const bool withDistance =
        searchKind(side.trace.settings.choice).promise == KeyPromise::WithDistance;
    for (std::size_t i = 0; i < entries.size() && i < kEntriesShown; ++i) {
        const OpenEntry& e = entries[i];
        std::string text = cellName(e.x, e.y);
        if (e.start) {
            text += " the root, no key";
        } else {
            text += " key " + floatText(e.key) + " g " + floatText(e.g);
            if (withDistance) {
                text += " h " + readableNumber(h.distance(e.x, e.y, targetX, targetY));
            }
        }
        if (e.stale) {
            text += ", stale";
        }
        // The top entry of each list carries the flag until the trace ends, so two entries are
        // marked at once.
        lines.push_back({text, e.stale ? PanelTone::Quiet : PanelTone::Plain, i == 0 && !ended});
    }
    // The heading counts every entry, stale ones too; with 7 of them, 4 are written and this line
    // says 3 more.
    if (entries.size() > kEntriesShown) {
        lines.push_back(
            {"and " + std::to_string(entries.size() - kEntriesShown) + " more", PanelTone::Quiet});
    }
}

// The smallest key of a list as the stopping rule reads it: the top entry, stale or not; the
// roots' entries have key 0.
bool smallestKey(const SideTrace& side, float& key) {
    // Taking the front as the smallest relies on openListAtStep giving the entries in the order
    // they come out. When the list is empty, key is left as it was.
    const std::vector<OpenEntry> entries = openListAtStep(side.trace, side.shown);
    if (entries.empty()) {
        return false;
    }
    key = entries.front().start ? 0.0f : entries.front().key;
    return true;
}

}  // namespace

// Replays the first k records, keeping each side's g for every cell, and remembers the cheapest
// sum at a cell both sides have reached. When there is none it returns false, sets cost to
// infinity and leaves cell untouched.
bool bestMeetingAtStep(const Trace& trace, std::int32_t k, CellPosition& cell, double& cost) {
    const GridSetup& setup = trace.setup;
    // The clamp comes before the cast, as a negative k would otherwise turn into a huge index.
    const auto end = static_cast<std::size_t>(
        std::clamp<std::int32_t>(k, 0, static_cast<std::int32_t>(trace.steps.size())));
    // Index 0 is the start's side and 1 the goal's, as side is chosen below.
    std::vector<float> g[2] = {std::vector<float>(setup.cellCount(), 0.0f),
                               std::vector<float>(setup.cellCount(), 0.0f)};
    std::vector<bool> reached[2] = {std::vector<bool>(setup.cellCount(), false),
                                    std::vector<bool>(setup.cellCount(), false)};
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < end; ++i) {
        const TraceStep& step = trace.steps[i];
        const TraceRecord& r = step.record;
        const int side = r.backward ? 1 : 0;
        const std::size_t at = setup.indexOf(r.x, r.y);
        // Closing a cell changes no g, so it cannot make a meeting cheaper.
        if (r.kind == StepClose) {
            continue;
        }
        // Opening a root reaches it at 0; a parent record gives its g.
        if (r.kind == StepParent || (r.kind == StepOpen && i < 2)) {
            g[side][at] = r.kind == StepParent ? step.g : 0.0f;
            reached[side][at] = true;
        }
        // A sum can only change at the cell whose g was just set, so testing that one cell is
        // enough. With g 3 and 4 the meeting costs 7; if a later parent record lowers the 3 to
        // 2.5, it becomes 6.5.
        if (reached[0][at] && reached[1][at]) {
            // Both are widened before the addition, so the sum is not rounded to float.
            const double through = static_cast<double>(g[0][at]) + static_cast<double>(g[1][at]);
            // Strictly less, so among equal meetings the earliest is kept.
            if (through < best) {
                best = through;
                cell = CellPosition{static_cast<std::int32_t>(r.x), static_cast<std::int32_t>(r.y)};
            }
        }
    }
    cost = best;
    return best < std::numeric_limits<double>::infinity();
}

std::vector<PanelLine> twoFrontierSidePanelLines(const Trace& trace, std::int32_t step) {
    std::vector<PanelLine> lines;
    const bool ended = step >= static_cast<std::int32_t>(trace.steps.size());
    const SideTrace fromStart = sideOf(trace, false, step);
    const SideTrace fromGoal = sideOf(trace, true, step);
    const GridSetup& setup = trace.setup;
    addListLines("S, from the start", fromStart, setup.goalX, setup.goalY, ended, lines);
    addListLines("G, from the goal", fromGoal, setup.startX, setup.startY, ended, lines);

    CellPosition meeting{-1, -1};
    double cost = 0.0;
    float s = 0.0f;
    float g = 0.0f;
    const bool met = bestMeetingAtStep(trace, step, meeting, cost);
    // If S is empty, G is not read at all; the bound worked out below is shown only when both keys
    // were found.
    const bool bothKeys = smallestKey(fromStart, s) && smallestKey(fromGoal, g);
    const bool withDistance = searchKind(trace.settings.choice).promise == KeyPromise::WithDistance;
    // With smallest keys 5 and 7, keys that include the distance give a bound of 7 and the others
    // 12. A meeting of cost 10 therefore stops the second kind but not yet the first.
    const double bound = withDistance ? std::max<double>(s, g) : static_cast<double>(s) + g;
    lines.push_back(
        {met ? "Best meeting " + cellName(meeting.x, meeting.y) + " at " + readableCost(cost)
             : "No meeting yet",
         PanelTone::Heading});
    if (bothKeys) {
        lines.push_back({std::string(withDistance ? "Bound max(S, G) = " : "Bound S + G = ") +
                             readableCost(bound) + (met && cost <= bound ? ": stop" : ""),
                         PanelTone::Quiet});
    }
    lines.push_back({""});
    int current = NoLine;
    if (step > 0) {
        // At the end the stopping line is marked in place of the last record's own line. Otherwise
        // step is below the record count, so step - 1 is a valid index.
        current = ended ? StopWhenBound : lineOfRecord(trace, static_cast<std::size_t>(step - 1));
    }
    addPseudocodeLines(kAlgorithm, current, lines);
    return lines;
}

// Looks ahead in the recorded steps instead of comparing the two open lists, so the side that
// really popped is the one found. A stale pop counts as well. When it returns false, x and y are
// unchanged.
bool twoFrontierNextPop(const Trace& trace, std::int32_t step, std::int32_t& x, std::int32_t& y) {
    if (step >= static_cast<std::int32_t>(trace.steps.size())) {
        return false;
    }
    // The next record that closes a cell is the next pop.
    for (std::size_t i = static_cast<std::size_t>(std::max(step, 0)); i < trace.steps.size(); ++i) {
        const TraceRecord& r = trace.steps[i].record;
        if (r.kind == StepClose) {
            x = r.x;
            y = r.y;
            return true;
        }
    }
    // Records may remain after the last pop, and then there is no cell to frame.
    return false;
}

}  // namespace explorer
