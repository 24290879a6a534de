// The coordinates along the grid's edges: as often as their labels fit, and read as digits.
#include "grid_coordinates.h"

#include "colour_equality.h"
#include "grid_view.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(GridCoordinates, EveryCellIsLabelledWhereItsLabelFitsElseEveryFifthTenthFiftieth) {
    struct Case {
        double pixelsPerCell;
        int labelPixels;
        int step;
    };
    const Case cases[] = {
        {24, 9, 1}, {12, 9, 1},  {8, 9, 5},       {2, 9, 5},
        {1, 9, 10}, {1, 13, 50}, {0.25, 13, 100}, {0.125, 17, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(explorer::coordinateStep(c.pixelsPerCell, c.labelPixels), c.step)
            << c.pixelsPerCell << " pixels a cell, labels of " << c.labelPixels;
    }
}

// A 32 x 20 grid at 24 pixels a cell: "1" over column 1 at the top, "10" over row 10 at the
// left, in dark digits on white boxes; row 0 is left to the corner's column label.
TEST(GridCoordinates, TheDemosGridGetsItsColumnsAtTheTopAndItsRowsAtTheLeft) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 768, 480, 32, 0xff0000, 0xff00, 0xff, 0);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
    explorer::drawGridCoordinates(surface, explorer::GridView(32, 20, 768, 480));
    const Colour ink{40, 40, 40, 0};
    const Colour box{255, 255, 255, 0};
    // "1": the middle column of its 3 x 5 digit, one pixel in from the box's corner.
    EXPECT_EQ(colourAt(surface, 24 + 1 + 1, 1), ink);
    EXPECT_EQ(colourAt(surface, 24 + 1, 1 + 2), box);
    // "10" at row 10: the "1" and the "0"'s left side.
    EXPECT_EQ(colourAt(surface, 1 + 1, 240 + 1), ink);
    EXPECT_EQ(colourAt(surface, 5, 240 + 3), ink);
    EXPECT_EQ(colourAt(surface, 6, 240 + 3), box);
    // Row 0 at the left is the corner's "0" alone; the rest of each cell is untouched.
    EXPECT_EQ(colourAt(surface, 1, 7 + 1), (Colour{0, 0, 255, 0}));
    EXPECT_EQ(colourAt(surface, 24 + 12, 12), (Colour{0, 0, 255, 0}));
    SDL_FreeSurface(surface);
}

}  // namespace
