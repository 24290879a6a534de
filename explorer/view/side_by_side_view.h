// The window's picture of searches side by side: each search's grid, drawn by the demos' own
// renderer and shown at half its size (a grid of another size fitted to its pane, its cells
// square), with its lines beneath, in a row from the left.
#pragma once

#include "side_by_side.h"

#include <cstddef>
#include <vector>

namespace explorer {

constexpr int kTileWidth = kGridWidth * kCellSize / 2;
constexpr int kTileHeight = kGridHeight * kCellSize / 2;
constexpr int kTileGap = 16;
constexpr int kTileTextY = kTileHeight + 8;

// The left edge of the index-th search's picture in the row.
int tileLeft(std::size_t index);

// The width of the row of n pictures, and its height: down to the button row.
int sideBySideWidth(int count);
int sideBySideHeight();

// How the window draws one trace at record k into its grid area.
using StepPictureDrawer = void (*)(const Trace& trace, std::int32_t k);

// Draws each trace at its records of shared step t into the window's surface, above the
// buttons, which stay as they are; drawStepPicture draws a grid of the demos' size.
void drawSideBySide(const std::vector<Trace>& traces, CompareBy by, std::int32_t t,
                    StepPictureDrawer drawStepPicture);

}  // namespace explorer
