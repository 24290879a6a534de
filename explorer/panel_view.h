// Draws the panel's lines beside the grid in the project's font.
#pragma once

#include "panel_text.h"

#include <vector>

class Screen;

namespace explorer {

// The font slot of the panel's text, beside the buttons' slot 0.
constexpr int kPanelFontSlot = 1;
constexpr int kPanelFontPoints = 14;

// The first column's lines from its top, the second's from its top and the help at its foot;
// a line too wide for its column is wrapped at its spaces. Draws nothing without the panel's
// font.
void drawPanel(Screen& screen, const PanelColumns& columns);

}  // namespace explorer
