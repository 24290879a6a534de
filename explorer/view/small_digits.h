// Numbers in small digits of 3 x 5 pixels drawn pixel by pixel, on a white box: they need no
// font, so the picture is the same on the desktop and in the browser.
#pragma once

#include <string>

struct SDL_Surface;

namespace explorer {

constexpr int kSmallDigitHeight = 5;
// The box's height: the digits and a pixel of air above and below.
constexpr int kSmallLabelHeight = kSmallDigitHeight + 2;

// The box's width for text of digits and points.
int smallLabelWidth(const std::string& text);

// text (digits and points only) on a white box whose top left is (left, top).
void drawSmallLabel(SDL_Surface* surface, const std::string& text, int left, int top);

}  // namespace explorer
