// The view onto a grid of any size: the zoom it starts at, the cell under a pixel at every
// zoom, and zoom and pan held to the grid.
#include "grid_view.h"

#include <gtest/gtest.h>

namespace {

using explorer::GridView;

constexpr int kAreaWidth = 768;
constexpr int kAreaHeight = 480;

TEST(GridView, StartsAtTheLargestZoomAtWhichTheWholeGridFits) {
    const struct {
        std::int32_t columns;
        std::int32_t rows;
        int pixels;
        int cells;
    } cases[] = {
        {32, 20, 24, 1},     // the demos' own picture
        {1, 1, 24, 1},       // never beyond the demos' cells
        {33, 20, 16, 1},     // one column more no longer fits at 24
        {100, 75, 6, 1},     // the stealth map
        {201, 201, 2, 1},    // the shipped maze
        {768, 480, 1, 1},    // one pixel a cell, exactly
        {769, 480, 1, 2},    // one column more: two cells a pixel
        {2048, 2048, 1, 5},  // 410 pixels high
    };
    for (const auto& c : cases) {
        const GridView view(c.columns, c.rows, kAreaWidth, kAreaHeight);
        EXPECT_EQ(view.zoom().pixels, c.pixels) << c.columns << " x " << c.rows;
        EXPECT_EQ(view.zoom().cells, c.cells) << c.columns << " x " << c.rows;
        EXPECT_EQ(view.left(), 0);
        EXPECT_EQ(view.top(), 0);
    }
    EXPECT_TRUE(GridView(32, 20, kAreaWidth, kAreaHeight).isDemoView());
    EXPECT_FALSE(GridView(100, 75, kAreaWidth, kAreaHeight).isDemoView());
}

// The demos' grid cannot be zoomed or panned: its picture stays theirs.
TEST(GridView, TheDemosGridStaysTheirPicture) {
    GridView view(32, 20, kAreaWidth, kAreaHeight);
    EXPECT_FALSE(view.zoomAround(100, 100, -1));
    EXPECT_FALSE(view.panBy(-50, -50));
    EXPECT_TRUE(view.isDemoView());
    // Nearer and back, to the same picture.
    ASSERT_TRUE(view.zoomAround(100, 100, 1));
    ASSERT_TRUE(view.zoomAround(100, 100, -1));
    EXPECT_TRUE(view.isDemoView());
    std::int32_t x = -1;
    std::int32_t y = -1;
    ASSERT_TRUE(view.cellAt(767, 479, x, y));
    EXPECT_EQ(x, 31);
    EXPECT_EQ(y, 19);
    EXPECT_EQ(view.cellLeft(5), 120);
    EXPECT_EQ(view.centreY(2), 60);
}

TEST(GridView, TheCellUnderAPixelAtEveryZoom) {
    GridView view(2048, 2048, kAreaWidth, kAreaHeight);
    std::int32_t x = -1;
    std::int32_t y = -1;
    // Five cells a pixel: pixel (3, 2) shows the block from cell (15, 10).
    ASSERT_TRUE(view.cellAt(3, 2, x, y));
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 10);
    EXPECT_FALSE(view.cellAt(410, 0, x, y)) << "past the grid's last pixel column";
    EXPECT_FALSE(view.cellAt(-1, 0, x, y));
    EXPECT_FALSE(view.cellAt(0, kAreaHeight, x, y));

    // Once the grid is larger than the area both ways, zooming in around a pixel keeps the
    // cell under it (while it is smaller, it stays at the top left).
    while (view.zoom().cells > 1) {
        ASSERT_TRUE(view.zoomAround(300, 200, 1));
    }
    for (int level = 0; level < explorer::kZoomCount; ++level) {
        std::int32_t before = -1;
        std::int32_t beforeY = -1;
        ASSERT_TRUE(view.cellAt(300, 200, before, beforeY));
        if (!view.zoomAround(300, 200, 1)) {
            break;
        }
        ASSERT_TRUE(view.cellAt(300, 200, x, y));
        EXPECT_NEAR(x, before, 5) << "zoom " << view.zoom().pixels << "/" << view.zoom().cells;
        EXPECT_NEAR(y, beforeY, 5);
    }
    EXPECT_EQ(view.zoom().pixels, 48);
    EXPECT_EQ(view.zoom().cells, 1);
    ASSERT_TRUE(view.cellAt(0, 0, x, y));
    EXPECT_EQ(view.cellLeft(x) <= 0 && view.cellLeft(x) > -48, true);
}

// A grid opens at the demos' 24 pixels at most, however small; nearer zooms, where cells have
// room for their figures, are only asked for, and 48 pixels is the nearest.
TEST(GridView, ZoomOpensAtTheDemosSizeAtMostAndGoesOnTo48PixelsWhenAsked) {
    const struct {
        std::int32_t columns;
        std::int32_t rows;
    } grids[] = {{32, 20}, {8, 5}, {1, 1}};
    for (const auto& grid : grids) {
        SCOPED_TRACE(std::to_string(grid.columns) + " x " + std::to_string(grid.rows));
        GridView view(grid.columns, grid.rows, 768, 480);
        EXPECT_EQ(view.zoomIndex(), explorer::kDemoZoom);
        EXPECT_EQ(view.isDemoView(), true);
        ASSERT_TRUE(view.zoomAround(0, 0, 1));
        EXPECT_EQ(view.zoom().pixels, 32);
        EXPECT_FALSE(view.isDemoView());
        ASSERT_TRUE(view.zoomAround(0, 0, 1));
        EXPECT_EQ(view.zoom().pixels, 48);
        EXPECT_FALSE(view.zoomAround(0, 0, 1)) << "48 pixels is the nearest";
        ASSERT_TRUE(view.zoomAround(0, 0, -2));
        EXPECT_TRUE(view.isDemoView());
    }
    // The demos' grid at 48 pixels is larger than the area, so it pans to its far corner.
    GridView view(32, 20, 768, 480);
    ASSERT_TRUE(view.zoomAround(0, 0, 2));
    EXPECT_TRUE(view.panBy(-5000, -5000));
    EXPECT_EQ(view.left(), 32 * 48 - 768);
    EXPECT_EQ(view.top(), 20 * 48 - 480);
}

TEST(GridView, PanStopsAtTheGridsEdgesAndZoomOutStopsWhereItFits) {
    GridView view(100, 75, kAreaWidth, kAreaHeight);  // 600 x 450 pixels at 6
    EXPECT_FALSE(view.panBy(-10, -10)) << "the whole grid shows: nothing to pan";
    EXPECT_FALSE(view.zoomAround(0, 0, -1)) << "no zoom further out than where it fits";
    ASSERT_TRUE(view.zoomAround(0, 0, 1));  // 8 pixels: 800 x 600
    EXPECT_EQ(view.zoom().pixels, 8);
    EXPECT_TRUE(view.panBy(-1000, -1000));
    EXPECT_EQ(view.left(), 800 - kAreaWidth);
    EXPECT_EQ(view.top(), 600 - kAreaHeight);
    std::int32_t x = -1;
    std::int32_t y = -1;
    ASSERT_TRUE(view.cellAt(kAreaWidth - 1, kAreaHeight - 1, x, y));
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 74);
    EXPECT_TRUE(view.panBy(5000, 5000));
    EXPECT_EQ(view.left(), 0);
    EXPECT_EQ(view.top(), 0);
    EXPECT_FALSE(view.isDemoView());
}

}  // namespace
