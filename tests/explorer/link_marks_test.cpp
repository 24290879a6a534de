// The mark that gives a parent link its direction: at the parent's end, at every zoom that draws
// links, and never at the cell's end.
#include "link_marks.h"

#include "colour_equality.h"
#include "grid_picture.h"
#include "grid_setup.h"
#include "grid_view.h"
#include "step_state.h"
#include "surface_pixels.h"
#include "surface_test.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using explorer::GridSetup;
using explorer::GridView;
using explorer::StepState;

constexpr Colour kBlack{0, 0, 0, 0};

// Ground of 60 x 40 cells, which fits the area at 6 pixels a cell, the start at (0,0) and the
// goal at (5,3); (2,1) links to its parent (1,1) to its left, (3,2) to its parent (2,1) up and
// to the left.
struct LinkedGrid {
    GridSetup setup{60, 40};
    StepState state;
    LinkedGrid() {
        setup.startX = 0;
        setup.startY = 0;
        setup.goalX = 5;
        setup.goalY = 3;
        state.width = 60;
        state.cells.resize(setup.cellCount());
        link(2, 1, 1, 1);
        link(3, 2, 2, 1);
        // A neighbour of the start: its mark would lie under the start's marker.
        link(1, 0, 0, 0);
    }
    void link(std::int32_t x, std::int32_t y, std::int32_t px, std::int32_t py) {
        explorer::CellAtStep& cell = state.cells[setup.indexOf(x, y)];
        cell.parentX = px;
        cell.parentY = py;
        cell.reached = true;
    }
};

// The view at the asked zoom, from the top left.
GridView viewAt(int pixels) {
    GridView view(60, 40, 400, 300);
    view.zoomAround(0, 0, -explorer::kZoomCount);
    while (view.zoom().pixels != pixels || view.zoom().cells != 1) {
        if (!view.zoomAround(0, 0, 1)) {
            ADD_FAILURE() << "no zoom of " << pixels << " pixels a cell";
            break;
        }
    }
    return view;
}

class LinkMarks : public test_support::SurfaceTest {
protected:
    LinkMarks() : SurfaceTest(400, 300) {}

    void draw(const LinkedGrid& grid, const GridView& view) {
        explorer::GridPicture picture;
        picture.setup = &grid.setup;
        picture.state = &grid.state;
        explorer::drawGridPicture(surface_, view, picture);
    }
};

// The mark's pixels beside the link, one off its line either way: black near the parent's
// centre, and at the mirrored place near the cell's centre not black.
TEST_F(LinkMarks, TheMarkSitsAtTheParentsEndOfEachLinkAtEveryZoomThatDrawsLinks) {
    struct Case {
        int pixels;
        int reach;  // from the parent's centre along a straight link
        int diagonalReach;
    };
    const Case cases[] = {{8, 3, 2}, {12, 3, 2}, {16, 4, 3}, {24, 6, 4}, {32, 8, 6}, {48, 12, 8}};
    const LinkedGrid grid;
    for (const Case& c : cases) {
        const GridView view = viewAt(c.pixels);
        draw(grid, view);
        const std::string where = std::to_string(c.pixels) + " pixels a cell";
        // The straight link from (2,1) to (1,1) runs along the row: look one pixel above it.
        const int parentX = static_cast<int>(view.centreX(1));
        const int childX = static_cast<int>(view.centreX(2));
        const int rowY = static_cast<int>(view.centreY(1));
        EXPECT_EQ(colourAt(surface_, parentX + c.reach, rowY - 1), kBlack) << where;
        EXPECT_NE(colourAt(surface_, childX - c.reach, rowY - 1), kBlack) << where;
        // The diagonal link from (3,2) to (2,1): one pixel to the right of its line.
        const int dParentX = static_cast<int>(view.centreX(2));
        const int dParentY = static_cast<int>(view.centreY(1));
        const int dChildX = static_cast<int>(view.centreX(3));
        const int dChildY = static_cast<int>(view.centreY(2));
        EXPECT_EQ(colourAt(surface_, dParentX + c.diagonalReach + 1, dParentY + c.diagonalReach),
                  kBlack)
            << where << ", diagonal";
        EXPECT_NE(colourAt(surface_, dChildX - c.diagonalReach + 1, dChildY - c.diagonalReach),
                  kBlack)
            << where << ", diagonal";
        // The start's marker covers its end of a link, and says which end it is.
        const explorer::LinkMark atStart = explorer::linkMarkOf(view, 1, 0, 0, 0);
        EXPECT_NE(colourAt(surface_, atStart.left, atStart.top + atStart.side - 1), kBlack)
            << where << ", at the start";
    }
}

TEST_F(LinkMarks, WhereLinksAreNotDrawnNeitherAreTheirMarks) {
    const LinkedGrid grid;
    const GridView view = viewAt(6);
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 255, 255, 255));
    explorer::drawLinkMarks(surface_, view, grid.state, grid.setup);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            ASSERT_NE(colourAt(surface_, x, y), kBlack) << "at (" << x << "," << y << ")";
        }
    }
}

}  // namespace
