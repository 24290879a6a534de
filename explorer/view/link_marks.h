// The explorer's mark at the parent's end of each parent link, so that a link says which way
// it leads: a small black square a quarter of a cell from the parent's centre, toward the cell.
#pragma once

#include <cstdint>

struct SDL_Surface;
class Grid;

namespace explorer {

class GridView;
struct StepState;
struct GridSetup;

// Where the mark of the link from (x, y) to its parent (px, py) lies in the view: its top left
// corner and its side, in view pixels.
struct LinkMark {
    int left;
    int top;
    int side;
};
LinkMark linkMarkOf(const GridView& view, std::int32_t x, std::int32_t y, std::int32_t px,
                    std::int32_t py);

// The marks of every link drawn at the view's zoom (links show from kLinkPixels a cell up), of
// the cells in the area and one cell around it. A link whose parent is the start or the goal
// gets none: the marker covers that end and names it.
void drawLinkMarks(SDL_Surface* surface, const GridView& view, const StepState& state,
                   const GridSetup& setup);
// The same over the demos' grid, whose cells hold the links the renderer drew.
void drawLinkMarks(SDL_Surface* surface, const GridView& view, const Grid& grid,
                   std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                   std::int32_t goalY);

}  // namespace explorer
