// Drawing the goal's frontier of a two-frontier search.
#include "frontier_picture.h"

#include "colour.h"
#include "draw.h"
#include "jump_point_search.h"
#include "two_frontier_search.h"

#include <SDL.h>

#include <algorithm>

namespace explorer {

namespace {

// Draws a search's own marks over whatever the surface already holds, clearing nothing first. Both
// drawing functions check the trace's settings and leave other kinds of search unmarked. They take
// k as the number of records already applied and work everything out from the trace on each call;
// with no state kept between calls, k may move backwards as freely as forwards.
constexpr Colour kGoalFrontier{kGoalFrontierRed, kGoalFrontierGreen, kGoalFrontierBlue, 0};
constexpr Colour kMeetingColour{255, 150, 0, 0};
constexpr Colour kPathColour{255, 0, 0, 0};
constexpr int kPathRowOffsets[] = {0, 1, -1};
constexpr Colour kScanned{kScannedRed, kScannedGreen, kScannedBlue, 0};
constexpr Colour kPruned{110, 110, 110, 0};

// A frame of the given thickness inside the cell, where the cell is large enough for one.
void frameCell(SDL_Surface* surface, const GridView& view, std::int32_t x, std::int32_t y,
               int thickness, Colour colour) {
    const int size = view.zoom().pixels;
    // Below four pixels size / 4 is 0 and the frame would have no edges.
    if (size < 4) {
        return;
    }
    const int left = static_cast<int>(view.cellLeft(x));
    const int top = static_cast<int>(view.cellTop(y));
    // The quarter cap keeps two opposite edges to half the cell at most, so its middle stays
    // visible: thickness 3 gives 3 at 24 pixels, but 2 at 8.
    const int edge = std::min(thickness, size / 4);
    ::fillRect(surface, left, top, size, edge, colour);
    ::fillRect(surface, left, top + size - edge, size, edge, colour);
    ::fillRect(surface, left, top, edge, size, colour);
    ::fillRect(surface, left + size - edge, top, edge, size, colour);
}

}  // namespace

std::vector<bool> reachedFromGoal(const Trace& trace, std::int32_t k) {
    std::vector<bool> reached(trace.setup.cellCount(), false);
    // Clamping comes before the cast, so a negative k means no records instead of a huge count,
    // and a k past the end means all of them.
    const auto end = static_cast<std::size_t>(
        std::clamp<std::int32_t>(k, 0, static_cast<std::int32_t>(trace.steps.size())));
    for (std::size_t i = 0; i < end; ++i) {
        const TraceRecord& record = trace.steps[i].record;
        if (record.backward) {
            // Flags are only ever set, so several records for one cell count once.
            reached[trace.setup.indexOf(record.x, record.y)] = true;
        }
    }
    return reached;
}

void drawFrontierMarks(SDL_Surface* surface, const GridView& view, const Trace& trace,
                       std::int32_t k, bool withPath) {
    if (!usesTwoFrontiers(trace.settings)) {
        return;
    }
    const GridSetup& setup = trace.setup;
    const std::vector<bool> reached = reachedFromGoal(trace, k);
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            if (reached[setup.indexOf(x, y)]) {
                frameCell(surface, view, x, y, 3, kGoalFrontier);
            }
        }
    }
    // The summary describes the finished search, so the meeting cell and path wait for the last
    // record. An empty trace is at its end already at k = 0.
    const bool atEnd = k >= static_cast<std::int32_t>(trace.steps.size());
    if (!atEnd || !trace.summary.reached) {
        return;
    }
    // Drawn after the frontier frames, and at least as thick, so it covers the one on the same
    // cell.
    frameCell(surface, view, trace.summary.meeting.x, trace.summary.meeting.y, 4, kMeetingColour);
    if (!withPath) {
        return;
    }
    const std::vector<CellPosition>& path = trace.summary.path;
    // Starting at 1 pairs each cell with the one before; a path of fewer than two cells draws
    // nothing.
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (int offset : kPathRowOffsets) {
            ::drawLine(surface, static_cast<int>(view.centreX(path[i - 1].x)),
                       static_cast<int>(view.centreY(path[i - 1].y)) + offset,
                       static_cast<int>(view.centreX(path[i].x)),
                       static_cast<int>(view.centreY(path[i].y)) + offset, kPathColour);
        }
    }
}

void drawJumpMarks(SDL_Surface* surface, const GridView& view, const Trace& trace, std::int32_t k) {
    const int size = view.zoom().pixels;
    if (!usesJumpPoints(trace.settings) || size < 6) {
        return;
    }
    // A mark belongs to the expansion whose close record is at its step: shown once that
    // record is.
    for (const CellMark& mark : trace.scans) {
        // mark.step is a record's index and k a count, hence the strict comparison: a mark of step
        // 5 first shows at k = 6.
        if (mark.step < k) {
            // The middle third: at 24 pixels, 8 pixels wide from offset 8.
            const int side = size / 3;
            ::fillRect(surface, static_cast<int>(view.cellLeft(mark.cell.x)) + side,
                       static_cast<int>(view.cellTop(mark.cell.y)) + side, side, side, kScanned);
        }
    }
    for (const CellMark& mark : trace.prunedNeighbours) {
        if (mark.step < k) {
            // The floor of 2 keeps the mark visible in small cells, where size / 6 falls to 1; at
            // 24 pixels it is 4.
            const int side = std::max(2, size / 6);
            ::fillRect(surface, static_cast<int>(view.cellLeft(mark.cell.x)) + 1,
                       static_cast<int>(view.cellTop(mark.cell.y)) + 1, side, side, kPruned);
        }
    }
}

}  // namespace explorer
