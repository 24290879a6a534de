// The small digits' shapes and their boxes.
#include "small_digits.h"

#include "colour.h"
#include "draw.h"

namespace explorer {

namespace {

constexpr int kDigitWidth = 3;
// Each digit's five rows, three bits each, the left pixel the highest bit.
constexpr unsigned char kDigits[10][kSmallDigitHeight] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr Colour kInk{40, 40, 40, 0};
constexpr Colour kBox{255, 255, 255, 0};

// A point is one pixel wide at the foot; a digit three.
int glyphWidth(char c) {
    return c == '.' ? 1 : kDigitWidth;
}

}  // namespace

int smallLabelWidth(const std::string& text) {
    int width = 1;
    for (const char c : text) {
        width += glyphWidth(c) + 1;
    }
    return width;
}

void drawSmallLabel(SDL_Surface* surface, const std::string& text, int left, int top) {
    fillRect(surface, left, top, smallLabelWidth(text), kSmallLabelHeight, kBox);
    int x = left + 1;
    for (const char c : text) {
        if (c == '.') {
            fillRect(surface, x, top + kSmallDigitHeight, 1, 1, kInk);
        } else if (c >= '0' && c <= '9') {
            const unsigned char* rows = kDigits[c - '0'];
            for (int row = 0; row < kSmallDigitHeight; ++row) {
                for (int column = 0; column < kDigitWidth; ++column) {
                    if ((rows[row] >> (kDigitWidth - 1 - column) & 1) != 0) {
                        fillRect(surface, x + column, top + 1 + row, 1, 1, kInk);
                    }
                }
            }
        }
        x += glyphWidth(c) + 1;
    }
}

}  // namespace explorer
