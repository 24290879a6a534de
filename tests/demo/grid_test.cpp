// The cell record's layout, the step tables and the search reset.
#include "grid.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(Grid, DestructionFreesAndNullsTheArray) {
    alignas(Grid) unsigned char storage[sizeof(Grid)];
    Grid* grid = new (storage) Grid(3, 2);
    ASSERT_NE(grid->cells, nullptr);
    grid->~Grid();
    EXPECT_EQ(grid->cells, nullptr);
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

TEST(Grid, ResetSearchStateOnAnEmptyExtentTouchesNothing) {
    for (const auto& size : {std::pair<int, int>{0, 5}, {5, 0}}) {
        Grid grid(size.first, size.second);
        resetSearchState(grid);  // must not touch memory: ASan would tell
        EXPECT_EQ(grid.width, size.first);
        EXPECT_EQ(grid.height, size.second);
    }
}

}  // namespace
