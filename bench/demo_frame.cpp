// The heaviest demo picture: terrain, marks, links and a path through every cell.
#include "demo_frame.h"

#include "app_state.h"
#include "bench_grids.h"
#include "demo_grid.h"
#include "grid.h"

#include <cstdint>

namespace {

// Serpentine order: even rows left to right, odd rows right to left.
void serpentineCell(std::int32_t index, std::int32_t* x, std::int32_t* y) {
    *y = index / kGridWidth;
    // Odd rows are mirrored so that consecutive indices stay side by side: index kGridWidth - 1 is
    // the right end of row 0, and index kGridWidth is the cell right below it.
    const std::int32_t along = index % kGridWidth;
    *x = (*y % 2 == 0) ? along : kGridWidth - 1 - along;
}

}  // namespace

void setLinks(bool linked) {
    const std::int32_t cells = kGridWidth * kGridHeight;
    for (std::int32_t i = 0; i < cells; ++i) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        serpentineCell(i, &x, &y);
        Cell& cell = demoGrid.at(x, y);
        if (linked && i > 0) {
            // The previous cell's coordinates go straight into the parent fields. Cell 0 has no
            // predecessor, so it takes the other branch and ends the chain.
            serpentineCell(i - 1, &cell.parentX, &cell.parentY);
        } else {
            cell.parentX = -1;
            cell.parentY = -1;
        }
    }
}

void setUpDemoFrame() {
    fillDemoTerrain(demoGrid, 0xF4A3E, 0);
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            Cell& cell = demoGrid.at(x, y);
            cell.closed = 1;
            cell.open = (x + y) % 5 == 0 ? 1 : 0;
        }
    }
    setLinks(true);
    // The reset runs before the fields below are set, so nothing it writes can replace them.
    demo::resetAppState();
    serpentineCell(0, &appState.startX, &appState.startY);
    serpentineCell(kGridWidth * kGridHeight - 1, &appState.goalX, &appState.goalY);
    appState.pathShown = 1;
    appState.searchRunning = 0;
    appState.brush = 5.0f;
}
