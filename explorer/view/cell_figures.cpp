// Laying the three figures inside each cell of the view, each on its own small box.
#include "cell_figures.h"

#include "small_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace explorer {

namespace {

// Writes up to three numbers into each grid cell the view shows, provided the cells are drawn
// large enough. drawCellFigures works out which cells are in view, has tells whether a cell has a
// value, and cellFigureText shortens the value to the width its place allows. The text is measured
// with smallLabelWidth, which also serves to align it.
std::string withDecimals(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Without a point the zeros belong to the number: 10 at no decimals must not become "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        // "3.00" has by now become "3.", and the bare point goes too.
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

// A list shorter than the grid, or empty, simply has no figure for the cell; the bound is tested
// first so that values[index] is not read past the end.
bool has(const std::vector<double>& values, std::size_t index) {
    return index < values.size() && !std::isnan(values[index]);
}

}  // namespace

std::string cellFigureText(double value, int widest) {
    std::string text;
    // 16.234 is tried as "16.23", "16.2" and "16". If even the last is too wide it is returned all
    // the same, so widest is not a guarantee.
    for (int decimals = 2; decimals >= 0; --decimals) {
        text = withDecimals(value, decimals);
        if (smallLabelWidth(text) <= widest) {
            break;
        }
    }
    return text;
}

void drawCellFigures(SDL_Surface* surface, const GridView& view, const GridSetup& setup,
                     const std::vector<double>& g, const std::vector<double>& h,
                     const std::vector<double>& key) {
    const Zoom& zoom = view.zoom();
    if (surface == nullptr || zoom.cells != 1 || zoom.pixels < kCellFigurePixels) {
        return;
    }
    const int size = zoom.pixels;
    // g and h share the top row, a pixel of air between them, below the band where the
    // grid's coordinates are written on the cells of the first row and column; the key has the
    // whole foot.
    const int half = (size - 3) / 2;
    const int figureTop = kSmallLabelHeight + 1;
    // Division rounds down, so a first cell partly off the left edge is still included: at 48
    // pixels a cell, a left of 50 gives column 1.
    const auto firstX = static_cast<std::int32_t>(view.left() / size);
    const auto firstY = static_cast<std::int32_t>(view.top() / size);
    // Rounded up to take in a last cell only partly shown, then held to the grid: from left 0, an
    // area of 100 pixels at 48 a cell ends at (100 + 47) / 48 = 3.
    const auto endX = static_cast<std::int32_t>(
        std::min<std::int64_t>(setup.width, (view.left() + view.areaWidth() + size - 1) / size));
    const auto endY = static_cast<std::int32_t>(
        std::min<std::int64_t>(setup.height, (view.top() + view.areaHeight() + size - 1) / size));
    for (std::int32_t y = firstY; y < endY; ++y) {
        const int top = static_cast<int>(view.cellTop(y));
        for (std::int32_t x = firstX; x < endX; ++x) {
            const int left = static_cast<int>(view.cellLeft(x));
            const std::size_t index = setup.indexOf(x, y);
            if (has(g, index)) {
                drawSmallLabel(surface, cellFigureText(g[index], half), left + 1, top + figureTop);
            }
            if (has(h, index)) {
                const std::string text = cellFigureText(h[index], half);
                // Aligned right, one pixel short of the cell's edge: in a 48-pixel cell a label 22
                // wide starts at left + 25.
                drawSmallLabel(surface, text, left + size - 1 - smallLabelWidth(text),
                               top + figureTop);
            }
            if (has(key, index)) {
                const std::string text = cellFigureText(key[index], size - 2);
                drawSmallLabel(surface, text, left + (size - smallLabelWidth(text)) / 2,
                               top + size - 1 - kSmallLabelHeight);
            }
        }
    }
}

}  // namespace explorer
