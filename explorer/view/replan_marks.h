// The cells whose cost a replanning changed, outlined over the grid in a colour no other mark
// uses, so the learner sees how far the change reached.
#pragma once

#include "colour.h"
#include "trace.h"

#include <vector>

struct SDL_Surface;

namespace explorer {

class GridView;

// Cyan: not the closed cells' blue, the cheapest path's teal nor any frame's colour.
constexpr Colour kReplanChangedColour{0, 220, 255, 0};

// A frame two pixels wide inside each cell of the list the view shows, or around a square of
// six pixels centred on it where cells are smaller.
void drawReplanChanged(SDL_Surface* surface, const GridView& view,
                       const std::vector<CellPosition>& cells);

}  // namespace explorer
