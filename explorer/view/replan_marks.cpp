// Outlines of the cells a replanning changed, for the window, the page and the pictures alike.
#include "replan_marks.h"

#include "draw.h"
#include "grid_view.h"

#include <algorithm>

namespace explorer {

// Marks a replanning's outcome on a surface: a hollow box around each changed cell and, at the end
// of the log, the new path in red. Both take positions from the grid view, so the marks land on
// the cells as shown, and both do nothing on a null surface.
void drawReplanChanged(SDL_Surface* surface, const GridView& view,
                       const std::vector<CellPosition>& cells) {
    if (surface == nullptr) {
        return;
    }
    // At 3 pixels a cell the box is still 6 wide, overlapping its neighbours but leaving a 2-pixel
    // hole.
    const int size = std::max(view.zoom().pixels, 6);
    for (const CellPosition& cell : cells) {
        const std::int64_t left = view.centreX(cell.x) - size / 2;
        const std::int64_t top = view.centreY(cell.y) - size / 2;
        // Tested in 64 bits, so only boxes touching the view are narrowed to int.
        if (left + size <= 0 || top + size <= 0 || left >= view.areaWidth() ||
            top >= view.areaHeight()) {
            continue;
        }
        const int x = static_cast<int>(left);
        const int y = static_cast<int>(top);
        fillRect(surface, x, y, size, 2, kReplanChangedColour);
        fillRect(surface, x, y + size - 2, size, 2, kReplanChangedColour);
        fillRect(surface, x, y, 2, size, kReplanChangedColour);
        fillRect(surface, x + size - 2, y, 2, size, kReplanChangedColour);
    }
}

void drawReplannedPath(SDL_Surface* surface, const GridView& view, const Trace& trace,
                       std::int32_t k) {
    constexpr Colour kPathColour{255, 0, 0, 0};
    // Three copies a row apart thicken level strokes; upright ones gain length, not width.
    constexpr int kPathRowOffsets[] = {0, 1, -1};
    // k equal to the step count means the whole log is applied.
    if (surface == nullptr || !trace.summary.replanned || !trace.summary.reached ||
        k < static_cast<std::int32_t>(trace.steps.size())) {
        return;
    }
    const std::vector<CellPosition>& path = trace.summary.path;
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (int offset : kPathRowOffsets) {
            drawLine(surface, static_cast<int>(view.centreX(path[i - 1].x)),
                     static_cast<int>(view.centreY(path[i - 1].y)) + offset,
                     static_cast<int>(view.centreX(path[i].x)),
                     static_cast<int>(view.centreY(path[i].y)) + offset, kPathColour);
        }
    }
}

}  // namespace explorer
