// Draws the panel's lines beside the grid in the project's font.
#pragma once

#include "panel_text.h"

#include <vector>

class Screen;
typedef struct _TTF_Font TTF_Font;

namespace explorer {

// The font slot of the panel's text, beside the buttons' slot 0.
constexpr int kPanelFontSlot = 1;
constexpr int kPanelFontPoints = 14;

// The first column's lines from its top, the second's from its top and the help at its foot;
// a line too wide for its column is wrapped at its spaces. Draws nothing without the panel's
// font.
void drawPanel(Screen& screen, const PanelColumns& columns);

// Lines in the panel's font from (x, y) down, wrapped to width; nothing without the font.
void drawTextColumn(Screen& screen, const std::vector<PanelLine>& lines, int x, int y, int width);

// How many rows of text lines take in a column once wrapped, and where a column's rows may
// end: above the button row for the first, above the help for the second.
int panelRows(TTF_Font* font, const std::vector<PanelLine>& lines);
int firstColumnBottom();
int secondColumnBottom(TTF_Font* font, const std::vector<PanelLine>& help);

}  // namespace explorer
