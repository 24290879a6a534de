// The figures written in the cells where a cell is large enough, as the classic figures of a
// search show them: g at the top left, h (times W, as the key adds it) at the top right, the
// key at the foot.
#pragma once

#include "grid_setup.h"
#include "grid_view.h"

#include <string>
#include <vector>

struct SDL_Surface;

namespace explorer {

// Cells of fewer pixels are too small for three figures.
constexpr int kCellFigurePixels = 48;

// A figure in at most widest pixels of small digits: two decimals, fewer when they do not fit,
// trailing zeros dropped ("16.23", "3", "1.5").
std::string cellFigureText(double value, int widest);

// Each shown cell's g, h and key (row-major, NaN where a cell has none) in small digits, when
// the view's cells are kCellFigurePixels or larger; nothing at smaller zooms.
void drawCellFigures(SDL_Surface* surface, const GridView& view, const GridSetup& setup,
                     const std::vector<double>& g, const std::vector<double>& h,
                     const std::vector<double>& key);

}  // namespace explorer
