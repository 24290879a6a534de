// The pathfinding demos' one grid of 32 x 20 cells, its sizes, and the resets the demos apply.
#pragma once

#include "grid.h"

#include <cstdint>

constexpr std::int32_t kGridWidth = 32;
constexpr std::int32_t kGridHeight = 20;
// Edge of a cell on screen, in pixels.
constexpr int kCellSize = 24;
// The brush value whose strokes paint walls.
constexpr float kWallBrush = 10.0f;

// Lives for the whole run; its cell array never moves.
extern Grid demoGrid;

// Makes every cell walkable ground of weight 1.0; the search fields stay as they are.
void resetTerrain();

// Clears open, closed and the parent links, keeping pathCost so that the playback starts from
// an unmarked grid while the costs of the last search remain.
void resetMarks();
