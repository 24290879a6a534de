// What a page shows of the explorer's window as it is now: the parts of the picture and the
// panel's lines, for a page that writes the lines as its own text.
#pragma once

#include "panel_json.h"

namespace explorer {

struct ExplorerState;

// One search: the grid's area and the panel's columns; side by side: each search's picture
// and the lines under it.
PanelPage currentPanelPage(const ExplorerState& s);

}  // namespace explorer
