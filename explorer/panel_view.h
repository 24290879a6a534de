// Draws the panel's lines beside the grid in the project's font.
#pragma once

#include "panel_text.h"

#include <vector>

class Screen;

namespace explorer {

// The font slot of the panel's text, beside the buttons' slot 0.
constexpr int kPanelFontSlot = 1;
constexpr int kPanelFontPoints = 14;

// lines from the top of the panel, help from its foot; a line too wide for the panel is wrapped
// at its spaces. Draws nothing without the panel's font.
void drawPanel(Screen& screen, const std::vector<PanelLine>& lines,
               const std::vector<PanelLine>& help);

}  // namespace explorer
