// The demos' grid: its size and the two demo-wide resets, each leaving the other fields alone.
#include "demo_grid.h"

#include "grid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Gives each cell values that differ from the ones the resets write, so a field that a reset
// misses, or touches when it should not, shows up in the comparison. walkable starts at 0 and
// terrainCost at 10, where the terrain reset leaves 1 and 1.
void fillEveryField() {
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        // pathCost and parent vary from cell to cell: cell 33 holds 40.5 and parent 1,1. The
        // halves are exact in a float, so comparing with == is sound.
        demoGrid.cells[i] = Cell{1, 1, 7.5f + static_cast<float>(i), i % 32, i / 32, 0, 10.0f};
    }
}

TEST(DemoGrid, HoldsThirtyTwoByTwentyCells) {
    EXPECT_EQ(demoGrid.width, 32);
    EXPECT_EQ(demoGrid.height, 20);
    EXPECT_EQ(kCellSize, 24);
    EXPECT_EQ(kWallBrush, 10.0f);
    // Cells lie row by row: 19 * 32 + 31 = 639, the last of the 640.
    EXPECT_EQ(&demoGrid.at(31, 19), demoGrid.cells + 639);
}

// Each reset on a grid whose every field is set: the fields it defines take their values, all
// others keep what they held.
struct ResetCase {
    const char* name;
    void (*reset)();
    // Takes the cell by value, so a case edits a copy and returns the expected result; fields it
    // does not mention must stay as filled.
    Cell (*leaves)(Cell filled);
};

const ResetCase kResetCases[] = {
    {"resetTerrain makes ground and keeps the search fields", resetTerrain,
     [](Cell c) {
         c.walkable = 1;
         c.terrainCost = 1.0f;
         return c;
     }},
    {"resetMarks keeps pathCost, walls and terrain", resetMarks,
     [](Cell c) {
         c.closed = 0;
         c.open = 0;
         c.parentX = -1;
         c.parentY = -1;
         return c;
     }},
    {"start-up's resets define every field",
     [] {
         // The expected cell ignores the filled one, so a field that neither reset wrote would
         // keep its fill value and fail.
         resetTerrain();
         resetSearchState(demoGrid);
     },
     [](Cell) { return Cell{0, 0, 0.0f, -1, -1, 1, 1.0f}; }},
};

::testing::AssertionResult sameFields(const Cell& want, const Cell& got) {
    if (got.closed == want.closed && got.open == want.open && got.pathCost == want.pathCost &&
        got.parentX == want.parentX && got.parentY == want.parentY &&
        got.walkable == want.walkable && got.terrainCost == want.terrainCost) {
        return ::testing::AssertionSuccess();
    }
    auto text = [](const Cell& c) {
        return "{closed " + std::to_string(c.closed) + ", open " + std::to_string(c.open) +
               ", pathCost " + std::to_string(c.pathCost) + ", parent " +
               std::to_string(c.parentX) + "," + std::to_string(c.parentY) + ", walkable " +
               std::to_string(c.walkable) + ", terrainCost " + std::to_string(c.terrainCost) + "}";
    };
    return ::testing::AssertionFailure() << "expected " << text(want) << ", got " << text(got);
}

TEST(DemoGrid, EachResetDefinesItsFieldsAndKeepsTheRest) {
    for (const ResetCase& c : kResetCases) {
        // Filled again for each case, because the previous reset has already changed the grid.
        fillEveryField();
        const std::vector<Cell> before(demoGrid.cells, demoGrid.cells + kGridWidth * kGridHeight);
        c.reset();
        // The first cell that differs tells enough; the other cases still run.
        for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
            const ::testing::AssertionResult same =
                sameFields(c.leaves(before[static_cast<std::size_t>(i)]), demoGrid.cells[i]);
            if (!same) {
                ADD_FAILURE() << c.name << ", cell " << i % 32 << "," << i / 32 << ": "
                              << same.message();
                // Leaves only the loop over the cells.
                break;
            }
        }
    }
}

}  // namespace
