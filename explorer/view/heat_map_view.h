// Heat maps over the grid through the view: each cell's figure as a colour of one scale, with
// the legend that reads it, and frames on the cells a check marks.
#pragma once

#include "colour.h"
#include "grid_setup.h"
#include "grid_view.h"
#include "trace.h"

#include <string>
#include <vector>

class Screen;
typedef struct _TTF_Font TTF_Font;

namespace explorer {

// The scale from light (t = 0, the least) to dark (t = 1, the most), readable in grey too.
Colour heatColour(double t);

// Fills every cell that has a figure (not NaN) in the colour of its place between the least and
// the most, within the grid's area; walls and cells without a figure keep their look.
void drawHeatMap(Screen& screen, const GridView& view, const GridSetup& setup,
                 const std::vector<double>& values);

// The scale with its title and the least and most figures, in a box at the area's foot.
void drawHeatLegend(Screen& screen, TTF_Font* font, const std::string& title,
                    const std::vector<double>& values, int areaWidth, int areaHeight);

// A frame two pixels wide inside each cell, or a dot where cells are smaller than 4 pixels.
void drawMarkedCells(Screen& screen, const GridView& view, const std::vector<CellPosition>& cells,
                     Colour colour);

}  // namespace explorer
