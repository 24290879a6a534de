// The grid's coordinates in small digits, which need no font, so the picture is the same on
// the desktop and in the browser.
#include "grid_coordinates.h"

#include "grid_view.h"
#include "small_digits.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace explorer {

namespace {

double pixelsPerCell(const GridView& view) {
    return static_cast<double>(view.zoom().pixels) / view.zoom().cells;
}

}  // namespace

int coordinateStep(double pixelsPerCell, int widestLabelPixels) {
    // 1, 5, 10, 50, 100, 500 ...: a label and a pixel of air within its cells.
    int step = 1;
    bool fives = true;
    while (step * pixelsPerCell < widestLabelPixels + 1 && step < (1 << 24)) {
        step = step == 1 ? 5 : step * (fives ? 2 : 5);
        fives = step == 5 || !fives;
    }
    return step;
}

void drawGridCoordinates(SDL_Surface* surface, const GridView& view) {
    if (surface == nullptr) {
        return;
    }
    const double perCell = pixelsPerCell(view);
    const int widest = smallLabelWidth(std::to_string(std::max(view.columns(), view.rows()) - 1));
    // Rows are labelled as often as columns, so the two edges read alike.
    const int step = coordinateStep(perCell, widest);
    for (std::int32_t x = 0; x < view.columns(); x += step) {
        const std::int64_t left = view.cellLeft(x);
        if (left >= 0 && left < view.areaWidth()) {
            drawSmallLabel(surface, std::to_string(x), static_cast<int>(left), 0);
        }
    }
    // Row 0 is the corner's, labelled by its column.
    for (std::int32_t y = step; y < view.rows(); y += step) {
        const std::int64_t top = view.cellTop(y);
        if (top >= 0 && top < view.areaHeight()) {
            drawSmallLabel(surface, std::to_string(y), 0, static_cast<int>(top));
        }
    }
}

}  // namespace explorer
