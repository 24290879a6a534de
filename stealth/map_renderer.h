// Draws a frame of the stealth demo: every map cell in its terrain colour, then the markers.
#pragma once

#include "colour.h"

namespace desktop {
class RedrawCheck;
}

// Indexed by terrainCost / 4 truncated toward zero. Entry 0 (levels above -4 and below 4) is
// black from the start; fillTerrainPalette sets entries 1 to 6 at start-up.
constexpr int kTerrainPaletteSize = 7;
extern Colour terrainPalette[kTerrainPaletteSize];

// Cells whose terrainCost names no palette entry (28 or more, -4 or less, NaN, infinities)
// can only come from a damaged map file. They are drawn in magenta, a colour no level uses,
// so that the damage shows; the stored value is left as it is.
constexpr Colour kBadTerrainColour{255, 0, 255, 0};

namespace stealth {

void fillTerrainPalette();

// The colour a cell of this terrainCost is drawn in. drawMap maps the palette once a frame
// instead; this is only for the frame bench, which draws the map cell by cell through SDL.
Colour terrainColour(float terrainCost);

}  // namespace stealth

// Fills every cell of terrainMap into videoSurface, row by row, then the goal in blue and the
// agent in red over it. Markers at (-1, -1) fall wholly outside the surface. Does not present.
void drawMap();

// Lists everything drawMap reads, so that a pass can tell whether its picture would change.
// Keep it beside drawMap: whatever the drawing comes to read must be listed here too.
void addMapInputs(desktop::RedrawCheck& check);
