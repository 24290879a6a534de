// The goal's frontier of a two-frontier search drawn in its own colour, and nothing drawn for a
// one-sided search.
#include "frontier_picture.h"
#include "two_frontier_search.h"

#include "ascii_setup.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Draws the frontier marks of a two-frontier search on a five-cell corridor and samples single
// pixels to see which cells carry the goal frontier's colour. The trace is built once, queried
// with reachedFromGoal and drawn at the same step, so the flags and the picture can be compared.
// The same surface is then cleared and reused for a one-sided trace, which must leave it black.
constexpr int kCell = 24;

bool isGoalColour(SDL_Surface* surface, int x, int y) {
    const Colour c = colourAt(surface, x, y);
    return c.r == explorer::kGoalFrontierRed && c.g == explorer::kGoalFrontierGreen &&
           c.b == explorer::kGoalFrontierBlue;
}

TEST(FrontierPicture, TheGoalsFrontierIsFramedStepByStepAndOneSidedSearchesAreLeftAlone) {
    const explorer::GridSetup setup = makeAsciiSetup({"S...G"});
    explorer::SearchSettings settings;
    settings.choice = explorer::SearchChoice::Dijkstra;
    settings.twoFrontiers = true;
    settings.diagonals = search::DiagonalRule::Never;
    const explorer::Trace trace = explorer::buildTrace(setup, settings);
    ASSERT_TRUE(trace.summary.reached);

    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 32 * kCell, 20 * kCell, 32,
                                                0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    ASSERT_NE(surface, nullptr);
    const explorer::GridView view(32, 20, 32 * kCell, 20 * kCell);
    // Two records in, only the goal's root is the goal frontier's.
    const std::vector<bool> early = explorer::reachedFromGoal(trace, 2);
    EXPECT_TRUE(early[setup.indexOf(4, 0)]);
    EXPECT_FALSE(early[setup.indexOf(0, 0)]);
    explorer::drawFrontierMarks(surface, view, trace, 2, false);
    // The sample sits on a cell's left edge, halfway down: x = 4 * 24 = 96, y = 12 for the goal's
    // cell.
    EXPECT_TRUE(isGoalColour(surface, 4 * kCell, kCell / 2)) << "the goal's frame";
    EXPECT_FALSE(isGoalColour(surface, 3 * kCell, kCell / 2)) << "not reached yet";
    EXPECT_FALSE(isGoalColour(surface, 0, kCell / 2)) << "the start's frontier";

    // Without this fill the first drawing's marks would still be there and the zero check below
    // would fail.
    SDL_FillRect(surface, nullptr, 0);
    settings.twoFrontiers = false;
    explorer::drawFrontierMarks(surface, view, explorer::buildTrace(setup, settings), 1000, true);
    for (int x = 0; x < 5 * kCell; ++x) {
        ASSERT_EQ(pixelAt(surface, x, kCell / 2), 0u)
            << "a one-sided search draws nothing, x " << x;
    }
    SDL_FreeSurface(surface);
}

}  // namespace
