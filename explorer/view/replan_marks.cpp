// Outlines of the cells a replanning changed, for the window, the page and the pictures alike.
#include "replan_marks.h"

#include "draw.h"
#include "grid_view.h"

#include <algorithm>

namespace explorer {

void drawReplanChanged(SDL_Surface* surface, const GridView& view,
                       const std::vector<CellPosition>& cells) {
    if (surface == nullptr) {
        return;
    }
    const int size = std::max(view.zoom().pixels, 6);
    for (const CellPosition& cell : cells) {
        const std::int64_t left = view.centreX(cell.x) - size / 2;
        const std::int64_t top = view.centreY(cell.y) - size / 2;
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

}  // namespace explorer
