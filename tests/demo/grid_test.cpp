// The cell record's layout, the step tables and the search reset.
#include "grid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PATHDEMO_HAS_ASAN 1
#else
#define PATHDEMO_HAS_ASAN 0
#endif

namespace {

TEST(Grid, CellIsStoredRowMajor) {
    Grid grid(32, 20);
    EXPECT_EQ(&grid.at(1, 0), grid.cells + 1);
    EXPECT_EQ(&grid.at(0, 1), grid.cells + 32);
    EXPECT_EQ(&grid.at(31, 19), grid.cells + 639);
    EXPECT_TRUE(grid.contains(31, 19));
    EXPECT_FALSE(grid.contains(32, 0));
    EXPECT_FALSE(grid.contains(0, 20));
    EXPECT_FALSE(grid.contains(-1, 0));
    EXPECT_FALSE(grid.contains(0, -1));
}

// The freed array is seen through AddressSanitizer's shadow memory, so nothing reads it.
TEST(Grid, DestructionFreesTheArray) {
#if PATHDEMO_HAS_ASAN
    auto* grid = new Grid(3, 2);
    const Cell* cells = grid->cells;
    ASSERT_NE(cells, nullptr);
    EXPECT_FALSE(__asan_address_is_poisoned(cells + 5));
    delete grid;
    EXPECT_TRUE(__asan_address_is_poisoned(cells)) << "first cell still allocated";
    EXPECT_TRUE(__asan_address_is_poisoned(cells + 5)) << "last cell still allocated";
#else
    GTEST_SKIP() << "needs AddressSanitizer to see freed memory";
#endif
}

TEST(Grid, CellBytesAreTheStoredRecord) {
    Cell cell;
    std::memset(&cell, 0xAA, sizeof cell);
    cell.closed = 1;
    cell.open = 0;
    cell.pathCost = 2.0f;
    cell.parentX = -1;
    cell.parentY = 7;
    cell.walkable = 0;
    cell.terrainCost = 24.0f;
    unsigned char bytes[24];
    std::memcpy(bytes, &cell, sizeof bytes);
    const unsigned char expected[24] = {
        0x01, 0x00, 0xAA, 0xAA,  // closed, open, reserved
        0x00, 0x00, 0x00, 0x40,  // pathCost 2.0
        0xFF, 0xFF, 0xFF, 0xFF,  // parentX -1
        0x07, 0x00, 0x00, 0x00,  // parentY 7
        0x00, 0xAA, 0xAA, 0xAA,  // walkable, reserved
        0x00, 0x00, 0xC0, 0x41,  // terrainCost 24.0
    };
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    }
}

TEST(Grid, StepTablesListOrthogonalsThenDiagonals) {
    const NeighbourOffset expected[kDirectionCount] = {
        {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1},
    };
    for (int d = 0; d < kDirectionCount; ++d) {
        EXPECT_EQ(kNeighbourOffsets[d].dx, expected[d].dx) << "d " << d;
        EXPECT_EQ(kNeighbourOffsets[d].dy, expected[d].dy) << "d " << d;
        EXPECT_EQ(kStepCosts[d], d < 4 ? 1.0f : 1.414214f) << "d " << d;
    }
    // The decimal constant, not the float nearest to the square root of two.
    EXPECT_EQ(static_cast<double>(kStepCosts[4]), 1.41421401500701904296875);
    EXPECT_NE(kStepCosts[4], 1.41421356237f);
}

TEST(Grid, ResetSearchStateClearsBookkeepingAndKeepsTerrain) {
    Grid grid(4, 3);
    for (int i = 0; i < 12; ++i) {
        grid.cells[i] =
            Cell{1, 1, 9.5f, 2, 2, static_cast<std::uint8_t>(i % 2), static_cast<float>(i)};
    }
    resetSearchState(grid);
    for (int i = 0; i < 12; ++i) {
        const Cell& cell = grid.cells[i];
        EXPECT_EQ(cell.closed, 0) << "cell " << i;
        EXPECT_EQ(cell.open, 0) << "cell " << i;
        EXPECT_EQ(cell.pathCost, 0.0f) << "cell " << i;
        EXPECT_EQ(cell.parentX, -1) << "cell " << i;
        EXPECT_EQ(cell.parentY, -1) << "cell " << i;
        EXPECT_EQ(cell.walkable, i % 2) << "cell " << i;
        EXPECT_EQ(cell.terrainCost, static_cast<float>(i)) << "cell " << i;
    }
}

// With an extent of no cells the reset must not write a single cell: the grid is laid over
// marked cells of the test's own, which must come out of the reset as they went in.
TEST(Grid, ResetSearchStateOnAnEmptyExtentTouchesNothing) {
    const std::pair<int, int> sizes[] = {{0, 5}, {5, 0}, {-2, 3}, {3, -2}};
    for (const auto& size : sizes) {
        Grid grid(size.first, size.second);
        Cell marked[8];
        for (Cell& cell : marked) {
            cell = Cell{1, 1, 9.5f, 2, 3, 0, 4.0f};
        }
        Cell* const own = grid.cells;
        grid.cells = marked;
        resetSearchState(grid);
        grid.cells = own;
        for (const Cell& cell : marked) {
            EXPECT_TRUE(cell.closed == 1 && cell.open == 1 && cell.pathCost == 9.5f &&
                        cell.parentX == 2 && cell.parentY == 3)
                << size.first << " x " << size.second << ": a cell was reset";
        }
    }
}

}  // namespace
