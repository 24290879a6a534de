// The explorer's own marks over the shared renderer's grid: the cells' columns along the top
// edge and their rows along the left, so the panel's (x,y) can be found on the picture.
#pragma once

struct SDL_Surface;

namespace explorer {

class GridView;

// Every column and row where a label fits its cell, else every 5th, 10th, 50th ... so that
// labels never touch; in small digits of 3 x 5 pixels on a white box, inside the grid's area.
void drawGridCoordinates(SDL_Surface* surface, const GridView& view);

// The step between labelled cells at this many view pixels a cell (a fraction when several
// cells share a pixel): 1, 5, 10, 50, 100, ...
int coordinateStep(double pixelsPerCell, int widestLabelPixels);

}  // namespace explorer
