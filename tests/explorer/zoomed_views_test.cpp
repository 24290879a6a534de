// Views other than the demos' picture: a grid opens at the nearest zoom at which all of it
// fits the area, so a small grid fills the area instead of a corner of it (the demos' 32 x 20
// grid keeps its own picture), and the panel's help says how each view is painted.
#include "explorer_app.h"
#include "explorer_keys.h"
#include "explorer_layout.h"
#include "grid_view.h"
#include "screen.h"

#include "explorer_window_fixture.h"
#include "colour_equality.h"
#include "demo_view.h"
#include "file_bytes.h"
#include "surface_pixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using ZoomedViews = explorer_test::ExplorerWindowTest;
explorer::ExplorerState& explorerState = explorer_test::windowState();

// A grid file of columns x rows cells of ground, the start and goal in its top corners and a
// wall in its bottom right cell.
std::string gridText(int columns, int rows) {
    std::string text;
    for (int y = 0; y < rows; ++y) {
        text += std::string(static_cast<std::size_t>(columns - 1), '.');
        text += y == rows - 1 ? "#\n" : ".\n";
    }
    return text + "start 0 0\ngoal " + std::to_string(columns - 1) + " 0\n";
}

void openGridOf(int columns, int rows) {
    ASSERT_TRUE(test_support::writeFileText("sized.txt", gridText(columns, rows)));
    explorerState.gridPath = "sized.txt";
    ASSERT_TRUE(explorer::openGrid(explorerState)) << explorerState.message;
    std::remove("sized.txt");
}

TEST(ZoomedViewArithmetic, AGridOpensAtTheNearestZoomAtWhichItAllFits) {
    struct Case {
        int columns;
        int rows;
        int pixels;  // a cell's side when it opens
    };
    const Case cases[] = {
        {8, 6, 48},     // 384 x 288 at the nearest level there is
        {16, 10, 48},   // exactly the area
        {17, 10, 32},   // one column more than 48 pixels a cell holds
        {20, 15, 32},   // 640 x 480, held by its height
        {32, 20, 24},   // the demos' own picture
        {33, 20, 16},   // one column more than the demos' grid
        {100, 75, 6},   // further out, as before
        {1, 1, 48},
    };
    for (const Case& c : cases) {
        explorer::GridView view(c.columns, c.rows, explorer::kGridAreaWidth,
                                explorer::kGridAreaHeight);
        view.zoomToFit();
        EXPECT_EQ(view.zoom().pixels, c.pixels) << c.columns << " x " << c.rows;
        EXPECT_EQ(view.zoom().cells, 1) << c.columns << " x " << c.rows;
        EXPECT_TRUE(view.showsWholeGrid()) << c.columns << " x " << c.rows;
        EXPECT_EQ(view.left(), 0);
        EXPECT_EQ(view.top(), 0);
        // Out again as far as before: the furthest level is where the whole grid first fit.
        const int opened = view.zoomIndex();
        while (view.zoomAround(0, 0, -1)) {
        }
        EXPECT_EQ(view.zoomIndex(),
                  explorer::GridView(c.columns, c.rows, explorer::kGridAreaWidth,
                                     explorer::kGridAreaHeight)
                      .zoomIndex())
            << c.columns << " x " << c.rows;
        EXPECT_LE(view.zoomIndex(), opened);
    }
}

TEST(ZoomedViewArithmetic, TheDemosGridOpensAsTheDemosOwnPicture) {
    explorer::GridView view(kGridWidth, kGridHeight, explorer::kGridAreaWidth,
                            explorer::kGridAreaHeight);
    view.zoomToFit();
    EXPECT_TRUE(view.isDemoView());
}

// The window's picture of an 8 x 6 grid: its cells 48 pixels wide from the top left, the wall
// in its last cell reaching the grid's bottom right corner at (384, 288), nothing beyond.
TEST_F(ZoomedViews, AnEightBySixGridFillsTheAreaAtFortyEightPixelsACell) {
    ASSERT_NO_FATAL_FAILURE(openGridOf(8, 6));
    explorer_test::windowInput().idlePasses(1);
    ASSERT_EQ(explorerState.view.zoom().pixels, 48);
    SDL_Surface* surface = demoScreen->surface;
    const Colour wall = colourAt(surface, 7 * 48 + 24, 5 * 48 + 24);
    const Colour ground = colourAt(surface, 6 * 48 + 24, 5 * 48 + 24);
    EXPECT_FALSE(wall == ground) << "the wall's cell is drawn as a wall";
    for (const auto& [x, y] : {std::pair{7 * 48 + 1, 5 * 48 + 1}, std::pair{383, 287}}) {
        EXPECT_TRUE(colourAt(surface, x, y) == wall) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{384, 287}, std::pair{383, 288}, std::pair{600, 400}}) {
        EXPECT_FALSE(colourAt(surface, x, y) == wall) << x << ", " << y;
    }
    // The pointer finds the cells where they are drawn.
    std::int32_t cx = -1;
    std::int32_t cy = -1;
    ASSERT_TRUE(explorerState.view.cellAt(7 * 48 + 47, 5 * 48 + 47, cx, cy));
    EXPECT_EQ(cx, 7);
    EXPECT_EQ(cy, 5);
    EXPECT_FALSE(explorerState.view.cellAt(8 * 48, 0, cx, cy));
}

// The panel's last help lines: painting is said only where a press paints, zooming and
// panning only off the demos' own picture.
TEST_F(ZoomedViews, TheHelpSaysHowTheViewShownIsPaintedZoomedAndPanned) {
    const std::string demoLine = "Mouse paints, 0-9 brush, s start, g goal";
    const std::string viewLine = "z/x or wheel zoom, Shift+arrows pan";
    const std::string unpaintedLine = "s start, g goal, z/x or wheel zoom, Shift+arrows pan";
    struct Case {
        int columns;
        int rows;
        int zoomIns;
        int pixels;
        std::vector<std::string> last;
    };
    const std::vector<Case> cases = {
        {32, 20, 0, 24, {"Esc quit", demoLine}},
        {32, 20, 1, 32, {demoLine, viewLine}},
        {8, 6, 0, 48, {demoLine, viewLine}},
        {100, 75, 0, 6, {"Esc quit", unpaintedLine}},
        {100, 75, 1, 8, {demoLine, viewLine}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(openGridOf(c.columns, c.rows));
        for (int i = 0; i < c.zoomIns; ++i) {
            explorer_test::windowInput().type('z');
        }
        explorer_test::windowInput().idlePasses(1);
        ASSERT_EQ(explorerState.view.zoom().pixels, c.pixels) << c.columns << " x " << c.rows;
        const std::vector<explorer::PanelLine> help =
            explorer::explorerPanelColumns(explorerState).help;
        ASSERT_GE(help.size(), 2u);
        EXPECT_EQ(help[help.size() - 2].text, c.last[0]) << c.columns << " x " << c.rows;
        EXPECT_EQ(help.back().text, c.last[1]) << c.columns << " x " << c.rows;
    }
}

}  // namespace
