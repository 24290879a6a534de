// Small digits drawn pixel by pixel: the grid's coordinates need no font, so the picture is
// the same on the desktop and in the browser.
#include "grid_coordinates.h"

#include "colour.h"
#include "draw.h"
#include "grid_view.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace explorer {

namespace {

constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;
// Each digit's five rows, three bits each, the left pixel the highest bit.
constexpr unsigned char kDigits[10][kDigitHeight] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr Colour kInk{40, 40, 40, 0};
constexpr Colour kBox{255, 255, 255, 0};

int labelWidth(const std::string& text) {
    return static_cast<int>(text.size()) * (kDigitWidth + 1) + 1;
}

// The number on a white box whose top left is (left, top).
void drawLabel(SDL_Surface* surface, const std::string& text, int left, int top) {
    fillRect(surface, left, top, labelWidth(text), kDigitHeight + 2, kBox);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int digit = text[i] - '0';
        const int x = left + 1 + static_cast<int>(i) * (kDigitWidth + 1);
        for (int row = 0; row < kDigitHeight; ++row) {
            for (int column = 0; column < kDigitWidth; ++column) {
                if ((kDigits[digit][row] >> (kDigitWidth - 1 - column) & 1) != 0) {
                    fillRect(surface, x + column, top + 1 + row, 1, 1, kInk);
                }
            }
        }
    }
}

double pixelsPerCell(const GridView& view) {
    return static_cast<double>(view.zoom().pixels) / view.zoom().cells;
}

}  // namespace

int coordinateStep(double pixelsPerCell, int widestLabelPixels) {
    // 1, 5, 10, 50, 100, 500 ...: a label and a pixel of air within its cells.
    int step = 1;
    bool fives = true;
    while (step * pixelsPerCell < widestLabelPixels + 1 && step < (1 << 24)) {
        step = step == 1 ? 5 : step * (fives ? 2 : 5);
        fives = step == 5 || !fives;
    }
    return step;
}

void drawGridCoordinates(SDL_Surface* surface, const GridView& view) {
    if (surface == nullptr) {
        return;
    }
    const double perCell = pixelsPerCell(view);
    const int widest = labelWidth(std::to_string(std::max(view.columns(), view.rows()) - 1));
    // Rows are labelled as often as columns, so the two edges read alike.
    const int step = coordinateStep(perCell, widest);
    for (std::int32_t x = 0; x < view.columns(); x += step) {
        const std::int64_t left = view.cellLeft(x);
        if (left >= 0 && left < view.areaWidth()) {
            drawLabel(surface, std::to_string(x), static_cast<int>(left), 0);
        }
    }
    // Row 0 is the corner's, labelled by its column.
    for (std::int32_t y = step; y < view.rows(); y += step) {
        const std::int64_t top = view.cellTop(y);
        if (top >= 0 && top < view.areaHeight()) {
            drawLabel(surface, std::to_string(y), 0, static_cast<int>(top));
        }
    }
}

}  // namespace explorer
