// The stealth map's frame: terrain colours by level, the out-of-range colour, the markers.
#include "map_renderer.h"

#include "grid.h"
#include "route_planner.h"
#include "stealth_ascii_map.h"
#include "stealth_pixels.h"
#include "stealth_state.h"
#include "terrain_colours.h"
#include "terrain_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using terrain_colours::kLevel12;
using terrain_colours::kLevel16;
using terrain_colours::kLevel20;
using terrain_colours::kLevel4;
using terrain_colours::kLevel8;
using terrain_colours::kNoLevel;

// Fixture that gives the tests below an 800 x 600 video surface, a filled palette and a blank map.
// A failed ASSERT in SetUp skips the test body but still runs TearDown.
class MapRenderer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        resetStealthState();
        // A depth of 0 takes the display's own, so the tests compare colours, not fixed pixel
        // values. SDL owns this surface: SDL_Quit releases it, and it must not be freed here.
        videoSurface = SDL_SetVideoMode(800, 600, 0, SDL_ANYFORMAT);
        ASSERT_NE(videoSurface, nullptr) << SDL_GetError();
        fillTerrainPalette();
        blankCells(terrainMap, 0);
    }
    void TearDown() override { SDL_Quit(); }
};

// A plain TEST, so no SetUp runs and this test does not fill the palette itself.
TEST(TerrainPalette, EntryZeroIsBlackBeforeStartUpFillsTheRest) {
    EXPECT_EQ(terrainPalette[0], kBlack);
}

// The expected colours follow terrainCost / 4 cut toward zero: 7.99 gives 1 (kLevel4), -3.99 gives
// 0 (black), 27.5 gives 6 (walls, black). 28.0 gives 7 and -4.0 gives -1, the first values past
// either end. NaN and the huge values matter because converting them to an integer is undefined in
// C++, so a range check has to come before the conversion.
TEST_F(MapRenderer, EachCellIsDrawnInTheColourOfItsLevel) {
    struct Case {
        float terrainCost;
        Colour expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {1.0f, kBlack},  // before any digit key
        {3.99f, kBlack},
        {4.0f, kLevel4},
        {7.99f, kLevel4},
        {8.0f, kLevel8},
        {12.0f, kLevel12},
        {16.0f, kLevel16},
        {20.0f, kLevel20},
        {23.9f, kLevel20},
        {24.0f, kBlack},  // walls
        {27.5f, kBlack},
        {0.0f, kBlack},
        {-3.99f, kBlack},
        {-0.0f, kBlack},
        // No palette entry: drawn in the out-of-range colour, never read outside the table.
        {28.0f, kNoLevel},
        {-4.0f, kNoLevel},
        {nan, kNoLevel},
        {inf, kNoLevel},
        {-inf, kNoLevel},
        {1e30f, kNoLevel},
        {-1e30f, kNoLevel},
        {std::numeric_limits<float>::max(), kNoLevel},
    };
    // Every second column is used, which leaves a blank cell between neighbours; the 22 cases end
    // at column 42 of 100.
    int column = 0;
    for (const Case& c : cases) {
        terrainMap.at(column, 3).terrainCost = c.terrainCost;
        column += 2;
    }
    drawMap();
    column = 0;
    for (const Case& c : cases) {
        // The check covers the cell, while the message samples its top left pixel: row 3 starts at
        // y = 3 * 8 = 24.
        EXPECT_TRUE(stealthCellIs(videoSurface, column, 3, c.expected))
            << "terrainCost " << c.terrainCost << " drawn as "
            << colourAt(videoSurface, column * 8, 24) << ", expected " << c.expected;
        column += 2;
    }
}

TEST_F(MapRenderer, ColourDependsOnTerrainCostAloneNotOnWalkable) {
    layStealthMap(terrainMap, {"^#2."});
    // The last cell becomes a wall that carries a level no wall stroke gives, so a renderer
    // looking at walkable would show black here instead of kLevel12.
    terrainMap.at(3, 0).walkable = 0;
    terrainMap.at(3, 0).terrainCost = 12.0f;
    drawMap();
    EXPECT_TRUE(stealthCellIs(videoSurface, 0, 0, kLevel4)) << "wall stroke changed to \"0\"";
    EXPECT_TRUE(stealthCellIs(videoSurface, 1, 0, kBlack)) << "wall";
    EXPECT_TRUE(stealthCellIs(videoSurface, 2, 0, kBlack)) << "walkable 2, level 1.0";
    EXPECT_TRUE(stealthCellIs(videoSurface, 3, 0, kLevel12)) << "wall of level 12";
}

TEST_F(MapRenderer, TheCellsCoverTheWholeSurface) {
    // White beforehand, so that a pixel drawMap leaves out does not keep a colour from an earlier
    // frame.
    SDL_FillRect(videoSurface, nullptr, SDL_MapRGB(videoSurface->format, 255, 255, 255));
    for (std::int32_t i = 0; i < 7500; ++i) {
        terrainMap.cells[i].terrainCost = static_cast<float>(4 + 4 * (i % 5));
    }
    drawMap();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // The cell index again, from the pixel: (17, 9) lies in cell 2 + 1 * 100 = 102, and
            // 102 % 5 = 2 gives cost 12 and kByLevel[3]. Entry 0 is skipped because the costs
            // start at 4.
            const Colour expected = terrain_colours::kByLevel[1 + ((x / 8) + (y / 8) * 100) % 5];
            // ASSERT stops at the first wrong pixel; EXPECT could print up to 480,000 failures.
            ASSERT_EQ(colourAt(videoSurface, x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(MapRenderer, MarkersAreDrawnOverTheirCellsAndTheAgentCoversTheGoal) {
    struct Case {
        std::string name;
        std::int32_t agentX, agentY, goalX, goalY;
        Colour atAgent;
        Colour atGoal;
    };
    const Case cases[] = {
        {"neither placed", -1, -1, -1, -1, kLevel8, kLevel8},
        {"goal only", -1, -1, 10, 20, kLevel8, kBlue},
        {"agent only", 5, 6, -1, -1, kRed, kLevel8},
        {"both apart", 5, 6, 10, 20, kRed, kBlue},
        {"both on one cell", 7, 7, 7, 7, kRed, kRed},
        {"last cell of the map", 99, 74, 0, 0, kRed, kBlue},
    };
    for (const Case& c : cases) {
        // The surface is shared by all cases, so a redraw must also paint over the markers of the
        // case before.
        for (std::int32_t i = 0; i < 7500; ++i) {
            terrainMap.cells[i].terrainCost = 8.0f;
        }
        agentX = c.agentX;
        agentY = c.agentY;
        goalX = c.goalX;
        goalY = c.goalY;
        drawMap();
        // Every cell is checked, so a marker drawn anywhere else shows; one not placed, at
        // (-1, -1), lies at (-8, -8), wholly outside the window.
        for (std::int32_t y = 0; y < 75; ++y) {
            for (std::int32_t x = 0; x < 100; ++x) {
                const bool agentHere = x == c.agentX && y == c.agentY;
                const bool goalHere = x == c.goalX && y == c.goalY;
                // The agent is tested first, which matches the drawing order: with both on (7, 7)
                // the cell is red.
                const Colour expected = agentHere ? c.atAgent : goalHere ? c.atGoal : kLevel8;
                ASSERT_TRUE(stealthCellIs(videoSurface, x, y, expected))
                    << c.name << ": cell " << x << "," << y;
            }
        }
    }
}

TEST_F(MapRenderer, SearchFieldsOfAPlanningDoNotChangeTheFrame) {
    layStealthMap(terrainMap, {"A.....", ".####.", "^^^^.G"}, '.');
    for (std::int32_t i = 0; i < 7500; i += 7) {
        terrainMap.cells[i].terrainCost = 16.0f;
    }
    drawMap();
    // A copy of the pixels, since the second drawMap draws into the same surface.
    const std::vector<Uint8> before = surfaceRows(videoSurface);

    planRoute(terrainMap, 0, 0, 5, 2);
    // Proves that the planning reached the goal and wrote to the cells; without it, equal frames
    // would say nothing.
    ASSERT_EQ(terrainMap.at(5, 2).closed, 1);
    drawMap();
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two whole frames.
    EXPECT_TRUE(surfaceRows(videoSurface) == before);
}

}  // namespace
