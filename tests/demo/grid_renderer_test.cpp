// The grid's picture read back pixel by pixel: shades, the state bitmap of each cell, parent
// links, markers, the three-pixel path and the brush swatch.
#include "grid_renderer.h"

#include "app_state.h"
#include "demo_fixture.h"
#include "demo_grid.h"
#include "demo_view.h"
#include "screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using demo_test::grey;
using demo_test::kBitmapOffset;
using demo_test::kUnderOffset;

// A Screen on the dummy video driver and the six distinct cell bitmaps, keyed white as start-up
// keys them.
class GridRenderer : public ::testing::Test {
protected:
    // The order matters: the Screen needs a running video subsystem. The bitmaps come last, and
    // drawGrid() finds them through the global cellBitmaps.
    void SetUp() override {
        demo_test::resetProgramState();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        demoScreen = new Screen(800, 600, 32, kWhite);
        ASSERT_NE(demoScreen->surface, nullptr) << SDL_GetError();
        const struct {
            // A pointer to member lets each row name its slot, which cellBitmaps.*row.slot then
            // fills.
            SDL_Surface* CellBitmaps::*slot;
            Colour colour;
        } bitmaps[] = {
            {&CellBitmaps::walkable, demo_test::kWalkableColour},
            {&CellBitmaps::open, demo_test::kOpenColour},
            {&CellBitmaps::closed, demo_test::kClosedColour},
            {&CellBitmaps::wall, demo_test::kWallColour},
            {&CellBitmaps::start, demo_test::kStartColour},
            {&CellBitmaps::goal, demo_test::kGoalColour},
        };
        for (const auto& row : bitmaps) {
            SDL_Surface* bitmap = demo_test::makeBitmap(24, 24, row.colour, true);
            // White pixels are skipped when the bitmap is blitted, which lets the cell's shade
            // show through. The key has to be mapped in the bitmap's own pixel format to match.
            SDL_SetColorKey(bitmap, SDL_SRCCOLORKEY, SDL_MapRGB(bitmap->format, 255, 255, 255));
            cellBitmaps.*row.slot = bitmap;
        }
    }

    void TearDown() override {
        for (SDL_Surface** slot : {&cellBitmaps.walkable, &cellBitmaps.open, &cellBitmaps.closed,
                                   &cellBitmaps.wall, &cellBitmaps.start, &cellBitmaps.goal}) {
            // A slot may already be null, as MissingBitmapsDrawOnlyTheShade leaves two of them;
            // SDL_FreeSurface ignores null.
            SDL_FreeSurface(*slot);
            *slot = nullptr;
        }
        // Deleted while SDL is still up, and the pointer cleared so that the reset below does not
        // meet a dangling one.
        delete demoScreen;
        demoScreen = nullptr;
        SDL_Quit();
        demo_test::resetProgramState();
    }

    // As the main loop does: clear and draw the widgets, then the grid.
    static void drawFrame() {
        demoScreen->drawAll();
        drawGrid();
    }

    static Colour at(int x, int y) { return colourAt(demoScreen->surface, x, y); }

    // What shows through the keyed block of cell (x, y), and the bitmap drawn on it.
    static Colour under(int x, int y) { return at(24 * x + kUnderOffset, 24 * y + kUnderOffset); }
    // Cells are 24 pixels square, so cell (3, 3) starts at pixel (72, 72). The offset then picks a
    // pixel that the bitmap covers, where under() picks one that is keyed out.
    static Colour bitmapOf(int x, int y) {
        return at(24 * x + kBitmapOffset, 24 * y + kBitmapOffset);
    }

    // Both bounds are inclusive and the rows come out ascending. Comparing the whole list catches
    // a gap and a stray red pixel alike.
    static std::vector<int> redRowsInColumn(int x, int fromY, int toY) {
        std::vector<int> rows;
        for (int y = fromY; y <= toY; ++y) {
            if (at(x, y) == kRed) {
                rows.push_back(y);
            }
        }
        return rows;
    }

    static std::vector<int> redColumnsInRow(int y, int fromX, int toX) {
        std::vector<int> columns;
        for (int x = fromX; x <= toX; ++x) {
            if (at(x, y) == kRed) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    // Start and goal placed and the path switched on, as the end of a playback leaves them.
    static void showPath(int startX, int startY, int goalX, int goalY) {
        // Sets no parent links: a test that wants a path must also link the cells from the goal
        // back to the start.
        appState.startX = startX;
        appState.startY = startY;
        appState.goalX = goalX;
        appState.goalY = goalY;
        appState.pathShown = 1;
    }

    // Links (x, y) -> (x + dx, y + dy) -> ... along a straight line of cells.
    static void linkStraight(int fromX, int fromY, int toX, int toY) {
        // dx and dy are the signs of the distance. linkStraight(5, 2, 2, 2) steps by (-1, 0) and
        // gives cells 5, 4 and 3 the parents 4, 3 and 2; the last cell, (2, 2), keeps its own link
        // as it was.
        const int dx = toX > fromX ? 1 : (toX < fromX ? -1 : 0);
        const int dy = toY > fromY ? 1 : (toY < fromY ? -1 : 0);
        // Ends only when x and y arrive together, so the two cells must share a row, a column or
        // an exact diagonal. From (0, 0) to (2, 1) the walk would pass through (2, 2) and never
        // stop.
        for (int x = fromX, y = fromY; x != toX || y != toY; x += dx, y += dy) {
            Cell& cell = demoGrid.at(x, y);
            cell.parentX = x + dx;
            cell.parentY = y + dy;
        }
    }
};

TEST_F(GridRenderer, FreshGridIsWhiteGroundWithoutLinesOrMarkers) {
    drawFrame();
    for (int y = 0; y < kGridHeight; ++y) {
        for (int x = 0; x < kGridWidth; ++x) {
            // ASSERT rather than EXPECT, so a wrong picture stops at its first bad cell instead of
            // reporting each one.
            ASSERT_EQ(under(x, y), kWhite) << x << "," << y;
            ASSERT_EQ(bitmapOf(x, y), demo_test::kWalkableColour) << x << "," << y;
            // Links run from centre to centre, so a stray one would turn this pixel black.
            ASSERT_EQ(at(24 * x + 12, 24 * y + 12), demo_test::kWalkableColour)
                << "no line through the centre of " << x << "," << y;
        }
    }
    // The top left corner of the swatch's frame, with the first pixel of its inside next. White
    // there is the shade of weight 1.
    EXPECT_EQ(at(750, 550), kBlack);
    EXPECT_EQ(at(751, 551), kWhite);
    EXPECT_EQ(at(740, 590), kWhite) << "outside the grid and the swatch: background";
}

TEST_F(GridRenderer, TerrainWeightsGiveTheirShades) {
    // Each weight step darkens by 28 from 255: weight 5 gives 255 - 4 * 28 = 143 and weight 10
    // gives 255 - 9 * 28 = 3.
    const int expected[] = {255, 227, 199, 171, 143, 115, 87, 59, 31, 3};
    for (int weight = 1; weight <= 10; ++weight) {
        demoGrid.at(weight - 1, 4).terrainCost = static_cast<float>(weight);
    }
    drawFrame();
    for (int weight = 1; weight <= 10; ++weight) {
        EXPECT_EQ(under(weight - 1, 4), grey(expected[weight - 1])) << "weight " << weight;
        // Asks the shade function directly as well, so a failure shows whether the shade or its
        // drawing is wrong.
        EXPECT_EQ(demo::terrainShade(static_cast<float>(weight)), grey(expected[weight - 1]))
            << "weight " << weight;
    }
}

TEST_F(GridRenderer, FirstMatchingStateChoosesTheBitmap) {
    struct Case {
        std::uint8_t open;
        std::uint8_t closed;
        std::uint8_t walkable;
        Colour bitmap;
        const char* what;
    };
    // The rows fix the precedence: open first, then closed, and walkable counts only when both are
    // 0. Any walkable value but 0 is drawn as ground, as the row with 2 shows.
    const Case cases[] = {
        {1, 0, 1, demo_test::kOpenColour, "open ground"},
        {1, 1, 1, demo_test::kOpenColour, "open wins over closed"},
        {1, 1, 0, demo_test::kOpenColour, "an open wall"},
        {0, 1, 1, demo_test::kClosedColour, "closed ground"},
        {0, 1, 0, demo_test::kClosedColour, "a closed wall shows closed"},
        {0, 0, 1, demo_test::kWalkableColour, "ground"},
        {0, 0, 2, demo_test::kWalkableColour, "walkable 2 is drawn as ground"},
        {0, 0, 0, demo_test::kWallColour, "a wall"},
    };
    int x = 0;
    for (const Case& c : cases) {
        Cell& cell = demoGrid.at(x, 7);
        cell.open = c.open;
        cell.closed = c.closed;
        cell.walkable = c.walkable;
        // Weight 5 shades to 143, which differs from the white of a fresh cell, so the check under
        // the bitmap proves that the shade is drawn in each state.
        cell.terrainCost = 5.0f;
        // Every second column is used, so the eight cases fill columns 0 to 14 with an untouched
        // cell between neighbours.
        x += 2;
    }
    drawFrame();
    x = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(bitmapOf(x, 7), c.bitmap) << c.what;
        EXPECT_EQ(under(x, 7), grey(143)) << c.what << ": shade under the bitmap";
        x += 2;
    }
}

// The shade follows terrainCost even where walkable is 0; the wall only changes the bitmap on top.
TEST_F(GridRenderer, WallOfBrushTenIsDarkUnderTheWallBitmap) {
    Cell& wall = demoGrid.at(3, 3);
    wall.walkable = 0;
    wall.terrainCost = 10.0f;
    drawFrame();
    EXPECT_EQ(under(3, 3), grey(3));
    EXPECT_EQ(bitmapOf(3, 3), demo_test::kWallColour);
}

TEST_F(GridRenderer, LinkLinesNeedBothParentCoordinates) {
    // (5, 5) -> (6, 5): a full link, drawn from centre to centre.
    demoGrid.at(5, 5).parentX = 6;
    demoGrid.at(5, 5).parentY = 5;
    // Half links draw nothing.
    demoGrid.at(5, 8).parentX = 6;
    // The coordinate left out in each half link is still -1, the mark for no parent.
    demoGrid.at(5, 11).parentY = 11;
    drawFrame();
    // The centre of cell (5, 5) is at 24 * 5 + 12 = 132 and that of (6, 5) at x = 156; both end
    // pixels belong to the line.
    for (int x = 132; x <= 156; ++x) {
        EXPECT_EQ(at(x, 132), kBlack) << "link pixel " << x;
    }
    EXPECT_NE(at(132, 131), kBlack) << "a link is one pixel thick";
    EXPECT_NE(at(132, 133), kBlack);
    EXPECT_EQ(at(24 * 5 + 12, 24 * 8 + 12), demo_test::kWalkableColour) << "parentY -1: no line";
    EXPECT_EQ(at(24 * 5 + 12, 24 * 11 + 12), demo_test::kWalkableColour) << "parentX -1: no line";
}

TEST_F(GridRenderer, MarkersAreDrawnOnlyWhenBothCoordinatesAreSet) {
    struct Case {
        int startX, startY, goalX, goalY;
        bool start, goal;
    };
    // The last row sets one coordinate of each marker, and neither may appear. The cases need no
    // reset between them, because drawFrame() clears the screen and both markers are set anew.
    const Case cases[] = {
        {4, 2, -1, -1, true, false},
        {-1, -1, 9, 6, false, true},
        {4, 2, 9, 6, true, true},
        {4, -1, -1, 6, false, false},
    };
    for (const Case& c : cases) {
        appState.startX = c.startX;
        appState.startY = c.startY;
        appState.goalX = c.goalX;
        appState.goalY = c.goalY;
        drawFrame();
        EXPECT_EQ(bitmapOf(4, 2), c.start ? demo_test::kStartColour : demo_test::kWalkableColour)
            << c.startX << "," << c.startY;
        EXPECT_EQ(bitmapOf(9, 6), c.goal ? demo_test::kGoalColour : demo_test::kWalkableColour)
            << c.goalX << "," << c.goalY;
        EXPECT_EQ(under(4, 2), kWhite) << "the marker's key shows the cell";
    }
}

TEST_F(GridRenderer, GoalMarkerCoversTheStartOnOneCell) {
    appState.startX = appState.goalX = 3;
    appState.startY = appState.goalY = 3;
    drawFrame();
    // Both markers land on the same pixels, so the goal has to be drawn after the start.
    EXPECT_EQ(bitmapOf(3, 3), demo_test::kGoalColour);
}

TEST_F(GridRenderer, HorizontalPathIsThreePixelsHigh) {
    showPath(2, 2, 5, 2);
    // Linked from the goal to the start, since the path is followed through the parents.
    linkStraight(5, 2, 2, 2);
    drawFrame();
    // Centre row 60: rows 59, 60 and 61 are red from centre to centre.
    for (int x : {60, 100, 132}) {
        EXPECT_EQ(redRowsInColumn(x, 40, 80), (std::vector<int>{59, 60, 61})) << "column " << x;
    }
    std::vector<int> centreToCentre;
    for (int x = 60; x <= 132; ++x) {
        centreToCentre.push_back(x);
    }
    for (int y : {59, 60, 61}) {
        // The scan covers x from 0 to 767 rather than just the path, so red that runs past either
        // centre fails too.
        EXPECT_EQ(redColumnsInRow(y, 0, 767), centreToCentre) << "row " << y;
    }
}

// The path is three lines, one of them shifted up a pixel and one down. On a vertical path all
// three fall on the same column, 24 * 10 + 12 = 252, so the shift adds length instead of width.
TEST_F(GridRenderer, VerticalPathIsOnePixelWideAndReachesBeyondEachCentre) {
    showPath(10, 3, 10, 6);
    linkStraight(10, 6, 10, 3);
    drawFrame();
    // Centres at y = 84 and 156; the offset lines reach 83 and 157.
    std::vector<int> rows;
    for (int y = 83; y <= 157; ++y) {
        rows.push_back(y);
    }
    EXPECT_EQ(redRowsInColumn(252, 0, 479), rows);
    EXPECT_EQ(redRowsInColumn(251, 0, 479), std::vector<int>{});
    EXPECT_EQ(redRowsInColumn(253, 0, 479), std::vector<int>{});
}

TEST_F(GridRenderer, PathNeedsPathShownAndALinkedGoal) {
    struct Case {
        std::uint8_t pathShown;
        bool goalLinked;
        bool red;
    };
    for (const Case& c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}}) {
        // Clears the links of the case before, which would otherwise still be drawn.
        demo_test::resetProgramState();
        showPath(2, 2, 5, 2);
        appState.pathShown = c.pathShown;
        linkStraight(5, 2, 2, 2);
        if (!c.goalLinked) {
            // One missing coordinate is enough to unlink the goal; the cells behind it keep their
            // links.
            demoGrid.at(5, 2).parentX = -1;
        }
        drawFrame();
        EXPECT_EQ(!redColumnsInRow(60, 0, 767).empty(), c.red)
            << "pathShown " << int(c.pathShown) << " goal linked " << c.goalLinked;
        // The links of the playback stay visible either way.
        EXPECT_EQ(at(100, 60), c.red ? kRed : kBlack);
    }
}

TEST_F(GridRenderer, DiagonalPathLinesAreOffsetOnlyInY) {
    showPath(0, 0, 1, 1);
    demoGrid.at(1, 1).parentX = 0;
    demoGrid.at(1, 1).parentY = 0;
    drawFrame();
    // From (36, 36) to (12, 12) and the same one pixel lower and higher.
    EXPECT_EQ(redRowsInColumn(12, 0, 40), (std::vector<int>{11, 12, 13}));
    // The goal's centre is at 24 + 12 = 36, so the three lines give rows 35 to 37 here and 11 to
    // 13 at the start's centre.
    EXPECT_EQ(redRowsInColumn(36, 0, 40), (std::vector<int>{35, 36, 37}));
}

TEST_F(GridRenderer, BrokenParentChainEndsTheWalk) {
    // Links that never reach the start, round a cycle: the walk must end all the same.
    showPath(0, 0, 4, 4);
    demoGrid.at(4, 4).parentX = 5;
    demoGrid.at(4, 4).parentY = 4;
    demoGrid.at(5, 4).parentX = 4;
    demoGrid.at(5, 4).parentY = 4;
    drawFrame();
    // Getting this far shows that the walk ended. Row 108 is the centre row of both cells, whose
    // centres lie at x = 108 and 132. Some red is all that is asked; where the walk stops is left
    // open.
    EXPECT_FALSE(redColumnsInRow(108, 96, 140).empty());
}

TEST_F(GridRenderer, SwatchShowsTheBrushInsideABlackFrame) {
    for (int weight : {1, 5, 10}) {
        appState.brush = static_cast<float>(weight);
        drawFrame();
        // Brushes 1, 5 and 10 give 255, 143 and 3.
        const Colour shade = grey(255 - (weight - 1) * 28);
        for (int x : {750, 775, 799}) {
            EXPECT_EQ(at(x, 550), kBlack) << "top frame " << x;
            EXPECT_EQ(at(x, 599), kBlack) << "bottom frame " << x;
        }
        for (int y : {551, 575, 598}) {
            EXPECT_EQ(at(750, y), kBlack) << "left frame " << y;
            EXPECT_EQ(at(799, y), kBlack) << "right frame " << y;
        }
        for (int p : {751, 775, 798}) {
            // Samples the diagonal of the inside: (751, 551), (775, 575) and (798, 598). The first
            // and last are its corners, right against the frame.
            EXPECT_EQ(at(p, p - 200), shade) << "brush " << weight << " at " << p;
        }
        EXPECT_EQ(at(749, 575), kWhite) << "nothing left of the frame";
    }
}

TEST_F(GridRenderer, MissingBitmapsDrawOnlyTheShade) {
    SDL_FreeSurface(cellBitmaps.walkable);
    // The slot must be cleared along with the free: drawGrid() and TearDown() both read it again.
    cellBitmaps.walkable = nullptr;
    SDL_FreeSurface(cellBitmaps.start);
    cellBitmaps.start = nullptr;
    appState.startX = 1;
    appState.startY = 1;
    demoGrid.at(1, 1).terrainCost = 2.0f;
    drawFrame();
    // Cell (1, 1) would carry both the ground bitmap and the start marker. With neither there, the
    // shade of weight 2, 255 - 28 = 227, is left uncovered.
    EXPECT_EQ(bitmapOf(1, 1), grey(227));
}

TEST_F(GridRenderer, DrawingChangesNeitherGridNorState) {
    // Open, closed, linked and at the goal, so the cell's shade, link, path and marker are all
    // drawn from it.
    demoGrid.at(2, 2) = Cell{1, 1, 4.0f, 3, 3, 0, 6.0f};
    showPath(3, 3, 2, 2);
    // A copy, unlike the reference taken after drawing, which sees the live cell.
    const Cell before = demoGrid.at(2, 2);
    const AppState stateBefore = appState;
    drawFrame();
    const Cell& after = demoGrid.at(2, 2);
    EXPECT_EQ(after.open, before.open);
    EXPECT_EQ(after.closed, before.closed);
    EXPECT_EQ(after.pathCost, before.pathCost);
    EXPECT_EQ(after.parentX, before.parentX);
    EXPECT_EQ(after.parentY, before.parentY);
    EXPECT_EQ(appState.pathShown, stateBefore.pathShown);
    EXPECT_EQ(appState.goalX, stateBefore.goalX);
}

}  // namespace
