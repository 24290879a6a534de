// Draws the demos' grid onto the Screen every frame: terrain shades, state bitmaps, parent
// links, markers, the path once playback has finished, and the brush swatch.
#pragma once

#include "colour.h"

namespace demo {

class RedrawCheck;

// Grey of a terrain weight: 255 - (t - 1) * 28, truncated toward zero (255, 227, ..., 3 for the
// weights 1 to 10).
Colour terrainShade(float terrainCost);

}  // namespace demo

// Reads demoGrid, appState, demoScreen and cellBitmaps; changes none of them. Does nothing
// before start-up has made the Screen.
void drawGrid();

// Lists everything drawGrid reads, so that a pass can tell whether its picture would change.
// Keep it beside drawGrid: whatever the drawing comes to read must be listed here too.
void addGridInputs(demo::RedrawCheck& check);
