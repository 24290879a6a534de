// The demos' grid: its size and the two demo-wide resets, each leaving the other fields alone.
#include "demo_grid.h"

#include <gtest/gtest.h>

namespace {

void fillEveryField() {
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        demoGrid.cells[i] = Cell{1, 1, 7.5f + static_cast<float>(i), i % 32, i / 32, 0, 10.0f};
    }
}

TEST(DemoGrid, HoldsThirtyTwoByTwentyCells) {
    EXPECT_EQ(demoGrid.width, 32);
    EXPECT_EQ(demoGrid.height, 20);
    EXPECT_EQ(kCellSize, 24);
    EXPECT_EQ(kWallBrush, 10.0f);
    EXPECT_EQ(&demoGrid.at(31, 19), demoGrid.cells + 639);
}

TEST(DemoGrid, ResetTerrainMakesGroundAndKeepsTheSearchFields) {
    fillEveryField();
    resetTerrain();
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        const Cell& cell = demoGrid.cells[i];
        EXPECT_EQ(cell.walkable, 1) << "cell " << i;
        EXPECT_EQ(cell.terrainCost, 1.0f) << "cell " << i;
        EXPECT_EQ(cell.closed, 1) << "cell " << i;
        EXPECT_EQ(cell.open, 1) << "cell " << i;
        EXPECT_EQ(cell.pathCost, 7.5f + static_cast<float>(i)) << "cell " << i;
        EXPECT_EQ(cell.parentX, i % 32) << "cell " << i;
        EXPECT_EQ(cell.parentY, i / 32) << "cell " << i;
    }
}

TEST(DemoGrid, ResetMarksKeepsPathCostWallsAndTerrain) {
    fillEveryField();
    resetMarks();
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        const Cell& cell = demoGrid.cells[i];
        EXPECT_EQ(cell.closed, 0) << "cell " << i;
        EXPECT_EQ(cell.open, 0) << "cell " << i;
        EXPECT_EQ(cell.parentX, -1) << "cell " << i;
        EXPECT_EQ(cell.parentY, -1) << "cell " << i;
        EXPECT_EQ(cell.pathCost, 7.5f + static_cast<float>(i)) << "cell " << i;
        EXPECT_EQ(cell.walkable, 0) << "cell " << i;
        EXPECT_EQ(cell.terrainCost, 10.0f) << "cell " << i;
    }
}

TEST(DemoGrid, StartUpResetsDefineEveryField) {
    fillEveryField();
    resetTerrain();
    resetSearchState(demoGrid);
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        const Cell& cell = demoGrid.cells[i];
        EXPECT_EQ(cell.closed, 0) << "cell " << i;
        EXPECT_EQ(cell.open, 0) << "cell " << i;
        EXPECT_EQ(cell.pathCost, 0.0f) << "cell " << i;
        EXPECT_EQ(cell.parentX, -1) << "cell " << i;
        EXPECT_EQ(cell.parentY, -1) << "cell " << i;
        EXPECT_EQ(cell.walkable, 1) << "cell " << i;
        EXPECT_EQ(cell.terrainCost, 1.0f) << "cell " << i;
    }
}

}  // namespace
