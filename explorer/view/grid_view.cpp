// The view's arithmetic: grid pixels at a zoom, the cell under a pixel, zoom and pan held to
// the grid.
#include "grid_view.h"

#include <algorithm>
#include <cmath>

namespace explorer {

namespace {

// Converts between cells and view pixels by way of grid pixels, counted from the grid's top left
// at the current zoom; a view pixel is a grid pixel less the pan. The pan is kept in those units,
// so a change of zoom has to rescale or reset it. Zooming about a point and panning both end in
// holdPan, which keeps the pan from going negative, and the lookups rely on that.
std::int64_t pixelsAt(const Zoom& zoom, std::int32_t cells) {
    if (zoom.cells > 1) {
        // Rounds up so a partial last block still gets its pixel: 33 cells at 8 a pixel take 5.
        return (static_cast<std::int64_t>(cells) + zoom.cells - 1) / zoom.cells;
    }
    return static_cast<std::int64_t>(cells) * zoom.pixels;
}

}  // namespace

GridView::GridView(std::int32_t columns, std::int32_t rows, int areaWidth, int areaHeight)
    : columns_(columns), rows_(rows), areaWidth_(areaWidth), areaHeight_(areaHeight) {
    // Levels run from furthest out to nearest, so the last that fits wins. If none fits, fitIndex_
    // stays 0, the furthest out.
    for (int i = 0; i <= kDemoZoom; ++i) {
        if (pixelsAt(kZooms[i], columns) <= areaWidth && pixelsAt(kZooms[i], rows) <= areaHeight) {
            fitIndex_ = i;
        }
    }
    zoomIndex_ = fitIndex_;
}

std::int64_t GridView::gridPixels(std::int32_t cells) const {
    return pixelsAt(zoom(), cells);
}

bool GridView::cellAt(int px, int py, std::int32_t& x, std::int32_t& y) const {
    if (px < 0 || py < 0 || px >= areaWidth_ || py >= areaHeight_) {
        return false;
    }
    const Zoom& z = zoom();
    const std::int64_t gx = left_ + px;
    const std::int64_t gy = top_ + py;
    // At 8 cells a pixel, grid pixel 3 gives cell 24, the first of its block; at 24 pixels a cell,
    // grid pixel 50 gives cell 2.
    const std::int64_t cx = z.cells > 1 ? gx * z.cells : gx / z.pixels;
    const std::int64_t cy = z.cells > 1 ? gy * z.cells : gy / z.pixels;
    // A grid smaller than the area leaves pixels without a cell; x and y are then left untouched.
    if (cx >= columns_ || cy >= rows_) {
        return false;
    }
    x = static_cast<std::int32_t>(cx);
    y = static_cast<std::int32_t>(cy);
    return true;
}

std::int64_t GridView::cellLeft(std::int32_t x) const {
    const Zoom& z = zoom();
    // Cells of one block share a pixel: at 8 cells a pixel, 24 to 31 all give 3 before the pan is
    // taken off.
    return (z.cells > 1 ? x / z.cells : static_cast<std::int64_t>(x) * z.pixels) - left_;
}

std::int64_t GridView::cellTop(std::int32_t y) const {
    const Zoom& z = zoom();
    return (z.cells > 1 ? y / z.cells : static_cast<std::int64_t>(y) * z.pixels) - top_;
}

std::int64_t GridView::centreX(std::int32_t x) const {
    return cellLeft(x) + zoom().pixels / 2;
}

std::int64_t GridView::centreY(std::int32_t y) const {
    return cellTop(y) + zoom().pixels / 2;
}

bool GridView::zoomAround(int px, int py, int steps) {
    const int wanted = std::clamp(zoomIndex_ + steps, fitIndex_, kNearestZoom);
    if (wanted == zoomIndex_) {
        return false;
    }
    // The point under (px, py) in cells, before and after.
    const Zoom& from = zoom();
    // The pan still counts in the old zoom's pixels, so this must precede the change of
    // zoomIndex_. From 24 to 48 pixels with left_ 0 and px 120, the point is cell 5.0, grid pixel
    // 240 afterwards, and left_ becomes 120.
    const double cellX = static_cast<double>(left_ + px) * from.cells / from.pixels;
    const double cellY = static_cast<double>(top_ + py) * from.cells / from.pixels;
    zoomIndex_ = wanted;
    const Zoom& to = zoom();
    left_ = static_cast<std::int64_t>(std::floor(cellX * to.pixels / to.cells)) - px;
    top_ = static_cast<std::int64_t>(std::floor(cellY * to.pixels / to.cells)) - py;
    // Near the grid's edges this may shift the point from under (px, py).
    holdPan();
    return true;
}

void GridView::zoomToFit() {
    // Unlike the constructor's search, this goes past the demos' zoom: a 10 x 10 grid in 768 x 480
    // pixels reaches 48.
    for (int i = fitIndex_; i <= kNearestZoom; ++i) {
        if (pixelsAt(kZooms[i], columns_) <= areaWidth_ && pixelsAt(kZooms[i], rows_) <= areaHeight_) {
            zoomIndex_ = i;
        }
    }
    left_ = 0;
    top_ = 0;
}

bool GridView::panBy(int dx, int dy) {
    const std::int64_t oldLeft = left_;
    const std::int64_t oldTop = top_;
    // Moving the picture right uncovers cells further left, so the pan shrinks.
    left_ -= dx;
    top_ -= dy;
    holdPan();
    // Compared after holding, so a push against an edge reports no change.
    return left_ != oldLeft || top_ != oldTop;
}

bool GridView::showsWholeGrid() const {
    return gridPixels(columns_) <= areaWidth_ && gridPixels(rows_) <= areaHeight_;
}

void GridView::holdPan() {
    // The inner max pins a grid smaller than the area to 0 and keeps the clamp's bounds in order.
    // With 2400 grid pixels and an area of 768, left_ ranges from 0 to 1632.
    left_ = std::clamp<std::int64_t>(left_, 0,
                                     std::max<std::int64_t>(0, gridPixels(columns_) - areaWidth_));
    top_ = std::clamp<std::int64_t>(top_, 0,
                                    std::max<std::int64_t>(0, gridPixels(rows_) - areaHeight_));
}

}  // namespace explorer
