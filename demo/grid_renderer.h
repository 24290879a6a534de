// Draws the demos' grid onto the Screen every frame: terrain shades, state bitmaps, parent
// links, markers, the path once playback has finished, and the brush swatch.
#pragma once

#include "colour.h"

// Grey of a terrain weight: 255 - (t - 1) * 28, truncated toward zero (255, 227, ..., 3 for the
// weights 1 to 10).
Colour terrainShade(float terrainCost);

// Reads demoGrid, appState, demoScreen and cellBitmaps; changes none of them. Does nothing
// before start-up has made the Screen.
void drawGrid();
