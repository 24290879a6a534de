// The stealth map's terrain colours by value, for the tests that read back what it drew: one
// colour per level, from the unset level to the walls, and the colour of a terrainCost that
// names no level.
#pragma once

#include "colour.h"

namespace terrain_colours {

constexpr Colour kUnset{0, 0, 0, 0};  // above -4 and below 4: painted before any digit key
constexpr Colour kLevel4{11, 81, 19, 0};
constexpr Colour kLevel8{33, 155, 44, 0};
constexpr Colour kLevel12{114, 218, 124, 0};
constexpr Colour kLevel16{119, 84, 59, 0};
constexpr Colour kLevel20{128, 128, 128, 0};
constexpr Colour kWalls{0, 0, 0, 0};        // 24 to below 28
constexpr Colour kNoLevel{255, 0, 255, 0};  // 28 or more, -4 or less, NaN: only a damaged file

// By terrainCost / 4 truncated toward zero.
constexpr Colour kByLevel[] = {kUnset, kLevel4, kLevel8, kLevel12, kLevel16, kLevel20, kWalls};

// The colour a cell of this terrainCost must be drawn in.
inline Colour expectedColour(float terrainCost) {
    if (!(terrainCost > -4.0f && terrainCost < 28.0f)) {
        return kNoLevel;
    }
    return kByLevel[static_cast<int>(terrainCost / 4.0f)];
}

}  // namespace terrain_colours
