// Draws the demos' grid onto the Screen every frame: terrain shades, state bitmaps, parent
// links, markers, the path once playback has finished, and the brush swatch.
#pragma once

#include "colour.h"

namespace desktop {
class RedrawCheck;
}

namespace demo {

// Grey of a terrain weight: 255 - (t - 1) * 28, truncated toward zero (255, 227, ..., 3 for the
// weights 1 to 10).
Colour terrainShade(float terrainCost);

// The marks of the search in the picture. The default picture tells open (green ring) and
// closed (blue frame) cells and the path (red) apart mostly by hue; the contrast palette, for
// those who cannot tell those hues apart, also crosses each closed cell out in black and draws
// the path yellow between two black edges, so that the three differ in shape and lightness.
enum class GridPalette { Default, Contrast };

// The palette PATHDEMO_PALETTE names: "contrast", or the default when it is unset, empty or
// "default". Any other value gives the default, and says so on stderr once.
GridPalette gridPalette();

}  // namespace demo

// Reads demoGrid, appState, demoScreen and cellBitmaps; changes none of them. Does nothing
// before start-up has made the Screen.
void drawGrid();

// Lists everything drawGrid reads, so that a pass can tell whether its picture would change.
// Keep it beside drawGrid: whatever the drawing comes to read must be listed here too.
void addGridInputs(desktop::RedrawCheck& check);
