// The stealth map's terrain colours and the drawing of one frame.
#include "map_renderer.h"

#include "draw.h"
#include "grid.h"
#include "redraw_check.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <cstdint>

Colour terrainPalette[kTerrainPaletteSize] = {kBlack};

void stealth::fillTerrainPalette() {
    terrainPalette[1] = Colour{11, 81, 19, 0};     // level 4, key "0"
    terrainPalette[2] = Colour{33, 155, 44, 0};    // level 8, key "1"
    terrainPalette[3] = Colour{114, 218, 124, 0};  // level 12, key "2"
    terrainPalette[4] = Colour{119, 84, 59, 0};    // level 16, key "3"
    terrainPalette[5] = Colour{128, 128, 128, 0};  // level 20, key "4"
    terrainPalette[6] = Colour{0, 0, 0, 0};        // level 24, walls
}

namespace {

// The palette entry of a terrainCost, or kTerrainPaletteSize for a cost that names none.
int paletteIndex(float terrainCost) {
    // Test the float range before converting: converting NaN, an infinity or a value whose
    // quarter does not fit an int is undefined. The negated test also catches NaN.
    if (!(terrainCost > -4.0f && terrainCost < 28.0f)) {
        return kTerrainPaletteSize;
    }
    return static_cast<int>(terrainCost * 0.25f);
}

}  // namespace

Colour stealth::terrainColour(float terrainCost) {
    const int index = paletteIndex(terrainCost);
    return index < kTerrainPaletteSize ? terrainPalette[index] : kBadTerrainColour;
}

void drawMap() {
    if (videoSurface == nullptr) {
        return;
    }
    // Every cell of one terrain has the same pixel value, so the palette (and the colour of
    // damaged cells after it) is mapped once a frame rather than once a cell.
    std::uint32_t pixels[kTerrainPaletteSize + 1];
    for (int i = 0; i < kTerrainPaletteSize; ++i) {
        pixels[i] = widgets::mapColour(videoSurface, terrainPalette[i]);
    }
    pixels[kTerrainPaletteSize] = widgets::mapColour(videoSurface, kBadTerrainColour);
    for (std::int32_t y = 0; y < terrainMap.height; ++y) {
        for (std::int32_t x = 0; x < terrainMap.width; ++x) {
            widgets::fillMapped(videoSurface, x * kMapCellSize, y * kMapCellSize, kMapCellSize,
                                kMapCellSize,
                                pixels[paletteIndex(terrainMap.at(x, y).terrainCost)]);
        }
    }
    // The agent goes last, so it covers the goal when both are on one cell.
    fillRect(videoSurface, goalX * kMapCellSize, goalY * kMapCellSize, kMapCellSize, kMapCellSize,
             kBlue);
    fillRect(videoSurface, agentX * kMapCellSize, agentY * kMapCellSize, kMapCellSize, kMapCellSize,
             kRed);
}

void addMapInputs(desktop::RedrawCheck& check) {
    check.addValue(videoSurface);
    check.addValue(terrainMap.width);
    check.addValue(terrainMap.height);
    for (std::int32_t i = 0; i < terrainMap.width * terrainMap.height; ++i) {
        check.addValue(terrainMap.cells[i].terrainCost);
    }
    for (const Colour& colour : terrainPalette) {
        check.addValue(colour);
    }
    check.addValue(goalX);
    check.addValue(goalY);
    check.addValue(agentX);
    check.addValue(agentY);
}
