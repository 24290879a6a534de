// The grid drawn through a view against the plain way of drawing it: the path is every step's
// line (three at the larger zooms), however many of its steps share a pixel, and a zoomed-out
// picture of many weights shows each block's top left cell in its own shade.
#include "grid_picture.h"
#include "colour_equality.h"
#include "grid_renderer.h"
#include "surface_pixels.h"
#include "surface_test.h"

#include "draw.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using explorer::CellPosition;
using explorer::GridPicture;
using explorer::GridSetup;
using explorer::GridView;

// Wider and taller than the grid area, so the whole grid fits only three cells a pixel.
constexpr std::int32_t kColumns = 1600;
constexpr std::int32_t kRows = 1000;
constexpr int kAreaWidth = 768;
constexpr int kAreaHeight = 480;

class GridPictureTest : public test_support::SurfaceTest {
protected:
    GridPictureTest() : SurfaceTest(800, 500) {}
};

// A walk of king's moves near the top left corner, so that it shows at every zoom and keeps
// coming back to the same cells.
std::vector<CellPosition> randomWalk(std::size_t steps) {
    std::mt19937 random(77u);
    std::vector<CellPosition> path{CellPosition{40, 30}};
    while (path.size() < steps) {
        const CellPosition& at = path.back();
        const auto x = static_cast<std::int32_t>(at.x + static_cast<int>(random() % 3) - 1);
        const auto y = static_cast<std::int32_t>(at.y + static_cast<int>(random() % 3) - 1);
        path.push_back(CellPosition{std::clamp(x, 0, 120), std::clamp(y, 0, 80)});
    }
    return path;
}

TEST_F(GridPictureTest, ThePathIsEveryStepsLineAtEveryZoom) {
    GridSetup setup(kColumns, kRows);
    setup.startX = 40;
    setup.startY = 30;
    const std::vector<CellPosition> path = randomWalk(6000);
    GridView view(kColumns, kRows, kAreaWidth, kAreaHeight);
    ASSERT_GT(view.zoom().cells, 1) << "the walk must be drawn zoomed out too";
    for (bool zooming = true; zooming; zooming = view.zoomAround(0, 0, 1)) {
        GridPicture picture;
        picture.setup = &setup;
        picture.path = &path;
        explorer::drawGridPicture(surface_, view, picture);
        const std::vector<Uint8> drawn = surfaceRows(surface_);

        picture.path = nullptr;
        explorer::drawGridPicture(surface_, view, picture);
        {
            const explorer::AreaClip clip(surface_, kAreaWidth, kAreaHeight);
            const bool wide = view.zoom().pixels >= explorer::kLinkPixels;
            for (std::size_t i = 1; i < path.size(); ++i) {
                for (const int offset : {0, 1, -1}) {
                    drawLine(surface_, static_cast<int>(view.centreX(path[i - 1].x)),
                             static_cast<int>(view.centreY(path[i - 1].y)) + offset,
                             static_cast<int>(view.centreX(path[i].x)),
                             static_cast<int>(view.centreY(path[i].y)) + offset,
                             Colour{255, 0, 0, 0});
                    if (!wide) {
                        break;
                    }
                }
            }
        }
        ASSERT_EQ(drawn, surfaceRows(surface_)) << "zoom " << view.zoomIndex();
    }
}

// More weights than a picture keeps mapped colours for.
TEST_F(GridPictureTest, AZoomedOutPixelShowsItsBlocksTopLeftCellInItsShade) {
    GridSetup setup(kColumns, kRows);
    std::mt19937 random(5u);
    for (explorer::CellTerrain& cell : setup.cells) {
        cell.weight = 1.0f + static_cast<float>(random() % 37) * 0.25f;
    }
    const GridView view(kColumns, kRows, kAreaWidth, kAreaHeight);
    const int step = view.zoom().cells;
    ASSERT_GT(step, 1);
    GridPicture picture;
    picture.setup = &setup;
    explorer::drawGridPicture(surface_, view, picture);
    for (int py = 0; py * step < kRows; ++py) {
        for (int px = 0; px * step < kColumns; ++px) {
            const Colour shade = demo::terrainShade(setup.at(px * step, py * step).weight);
            ASSERT_EQ(colourAt(surface_, px, py), shade) << "pixel " << px << ", " << py;
        }
    }
}

// The stealth demo's map has ground levels up to 20: each level its own shade, none of them
// black as the demos' shades of 10 and more are; grids of weights to 10 keep the demos' shades.
TEST_F(GridPictureTest, EveryGroundLevelOfAStealthMapHasAShadeOfItsOwn) {
    const float levels[] = {1.0f, 4.0f, 8.0f, 10.0f, 12.0f, 16.0f, 20.0f};
    GridSetup setup(100, 75);
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        setup.at(static_cast<std::int32_t>(i), 0).weight = levels[i];
    }
    const GridView view(setup.width, setup.height, kAreaWidth, kAreaHeight);
    const int pixels = view.zoom().pixels;
    ASSERT_EQ(view.zoom().cells, 1);
    GridPicture picture;
    picture.setup = &setup;
    explorer::drawGridPicture(surface_, view, picture);
    std::vector<Colour> shades;
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const Colour shade =
            colourAt(surface_, static_cast<int>(i) * pixels + pixels / 2, pixels / 2);
        SCOPED_TRACE(levels[i]);
        EXPECT_EQ(shade.r, shade.g);
        EXPECT_GE(shade.r, 25) << "no level is as dark as a parent link";
        for (const Colour& lighter : shades) {
            EXPECT_GT(lighter.r, shade.r) << "a heavier level is darker";
        }
        shades.push_back(shade);
    }
    EXPECT_EQ(shades.front(), (Colour{255, 255, 255, 0}));

    // Weights to 10 keep the demos' own shades.
    setup.at(4, 0).weight = 9.0f;
    setup.at(5, 0).weight = 2.0f;
    setup.at(6, 0).weight = 10.0f;
    explorer::drawGridPicture(surface_, view, picture);
    for (std::int32_t x = 0; x < 7; ++x) {
        EXPECT_EQ(colourAt(surface_, x * pixels + pixels / 2, pixels / 2),
                  demo::terrainShade(setup.at(x, 0).weight))
            << x;
    }
}

}  // namespace

namespace {

// The start and the goal are squares of nine pixels at least, at every zoom where a cell is
// smaller, centred on their cell.
TEST_F(GridPictureTest, TheStartAndTheGoalShowNinePixelsWideAtEveryZoom) {
    GridSetup setup(kColumns, kRows);
    setup.startX = 400;
    setup.startY = 300;
    // Far enough that its marker never covers the start's.
    setup.goalX = 1400;
    setup.goalY = 900;
    GridView view(kColumns, kRows, kAreaWidth, kAreaHeight);
    for (int zoom = view.zoomIndex(); zoom < explorer::kDemoZoom; ++zoom) {
        GridPicture picture;
        picture.setup = &setup;
        // The start towards the middle of the area.
        while (view.centreX(setup.startX) > kAreaWidth / 2 && view.panBy(-kAreaWidth / 4, 0)) {
        }
        while (view.centreY(setup.startY) > kAreaHeight / 2 && view.panBy(0, -kAreaHeight / 4)) {
        }
        explorer::drawGridPicture(surface_, view, picture);
        const int x = static_cast<int>(view.centreX(setup.startX));
        const int y = static_cast<int>(view.centreY(setup.startY));
        const int size = std::max(view.zoom().pixels, 9);
        EXPECT_EQ(colourAt(surface_, x - size / 2, y - size / 2), (Colour{30, 170, 60, 0}))
            << "zoom " << zoom;
        EXPECT_EQ(colourAt(surface_, x + (size - 1) / 2, y + (size - 1) / 2),
                  (Colour{30, 170, 60, 0}))
            << "zoom " << zoom;
        view.zoomAround(x, y, 1);
    }
}

}  // namespace
