// Where the explorer's window puts the grid, the panel and the buttons.
#pragma once

#include "demo_grid.h"

namespace explorer {

// Where the grid is drawn: the demos' 32 x 20 cells of 24 pixels, whatever the grid's size.
constexpr int kGridAreaWidth = kGridWidth * kCellSize;
constexpr int kGridAreaHeight = kGridHeight * kCellSize;

// The panel starts right of the brush swatch, which the renderer draws at 750 ... 799, in two
// columns: the step, the cell and the result; the open list, the algorithm and the help.
constexpr int kPanelX = 808;
constexpr int kPanelColumnWidth = 396;
constexpr int kWindowWidth = kPanelX + 2 * kPanelColumnWidth;
constexpr int kWindowHeight = 600;
// The button row runs along the foot of the window; it skips the swatch, so its right part
// lies under the panel's first column, whose lines end above it.
constexpr int kButtonRowY = 536;

}  // namespace explorer
