// Which part of a grid the window shows and how large: a zoom from several cells a pixel up to
// 48 pixels a cell (the demos' 24 and two steps nearer), and a pan. Pure arithmetic, so hover and
// zoom can be checked without a window.
#pragma once

#include <cstdint>

namespace explorer {

// A zoom level: pixels a cell over cells a pixel, one of the two 1.
struct Zoom {
    int pixels;
    int cells;
};

// From eight cells a pixel to the demos' 24 pixels a cell, then nearer, where the cells have
// room for their figures.
constexpr Zoom kZooms[] = {{1, 8},  {1, 6},  {1, 5},  {1, 4},  {1, 3}, {1, 2},
                           {1, 1},  {2, 1},  {3, 1},  {4, 1},  {6, 1}, {8, 1},
                           {12, 1}, {16, 1}, {24, 1}, {32, 1}, {48, 1}};
constexpr int kZoomCount = sizeof kZooms / sizeof kZooms[0];
constexpr int kDemoZoom = 14;
static_assert(kZooms[kDemoZoom].pixels == 24 && kZooms[kDemoZoom].cells == 1,
              "the demos' own zoom");
constexpr int kNearestZoom = kZoomCount - 1;

class GridView {
public:
    // A view of areaWidth x areaHeight pixels onto a grid of columns x rows, zoomed as far in
    // as the whole grid fits (at most the demos' 24 pixels, nearer only when asked), from the
    // top left.
    GridView(std::int32_t columns, std::int32_t rows, int areaWidth, int areaHeight);

    const Zoom& zoom() const { return kZooms[zoomIndex_]; }
    int zoomIndex() const { return zoomIndex_; }
    // The grid pixel at the view's left and top edges.
    std::int64_t left() const { return left_; }
    std::int64_t top() const { return top_; }
    int areaWidth() const { return areaWidth_; }
    int areaHeight() const { return areaHeight_; }
    std::int32_t columns() const { return columns_; }
    std::int32_t rows() const { return rows_; }

    // The demos' own picture: 24 pixels a cell from the top left.
    bool isDemoView() const { return zoomIndex_ == kDemoZoom && left_ == 0 && top_ == 0; }

    // The whole grid lies inside the area at this zoom, so there is nothing to pan.
    bool showsWholeGrid() const;

    // The cell under the view pixel (px, py), false when none is.
    bool cellAt(int px, int py, std::int32_t& x, std::int32_t& y) const;
    // The view pixel of a cell's top left corner; it may lie outside the area.
    std::int64_t cellLeft(std::int32_t x) const;
    std::int64_t cellTop(std::int32_t y) const;
    // The view pixel at the centre of a cell, or of its block when several share a pixel.
    std::int64_t centreX(std::int32_t x) const;
    std::int64_t centreY(std::int32_t y) const;

    // steps > 0 zooms in, < 0 out, by that many levels, keeping the grid point under (px, py)
    // in place; held to the levels from the one where the whole grid fits (or the furthest
    // out) to 48 pixels. False when nothing changed.
    bool zoomAround(int px, int py, int steps);
    // Zooms in, from the top left, to the nearest level at which the whole grid still fits the
    // area, so a small grid opens filling it; the furthest out stays where it was.
    void zoomToFit();
    // Moves the picture by (dx, dy) pixels, held so the grid never leaves more of the area
    // empty than it must. False when nothing changed.
    bool panBy(int dx, int dy);

private:
    std::int64_t gridPixels(std::int32_t cells) const;
    void holdPan();

    std::int32_t columns_;
    std::int32_t rows_;
    int areaWidth_;
    int areaHeight_;
    int fitIndex_ = 0;
    int zoomIndex_ = 0;
    std::int64_t left_ = 0;
    std::int64_t top_ = 0;
};

}  // namespace explorer
