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

// A replanning's links are only those its own records set, so the demos' renderer cannot
// follow its path back to the start: at the end of such a trace the path is drawn from its
// summary here, as the renderer draws one (three red lines a step). Nothing for other traces.
void drawReplannedPath(SDL_Surface* surface, const GridView& view, const Trace& trace,
                       std::int32_t k);

}  // namespace explorer
