// The stealth map as the bytes of its file: the image of a grid's cells, and that of a blank map.
#pragma once

#include "grid.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

// The first kMapFileBytes bytes of the cells, as a save writes them; a smaller grid gives all
// of its cells.
inline std::vector<std::uint8_t> mapImageOf(const Grid& grid) {
    const std::size_t cells =
        grid.width > 0 && grid.height > 0
            ? static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height)
            : 0;
    const auto* first = reinterpret_cast<const std::uint8_t*>(grid.cells);
    return std::vector<std::uint8_t>(first, first + std::min(cells * sizeof(Cell), kMapFileBytes));
}

// What a start without a map file works on and saves.
inline std::vector<std::uint8_t> blankMapImage() {
    Grid blank(kMapWidth, kMapHeight);
    blankCells(blank, 0);
    return mapImageOf(blank);
}

}  // namespace test_support
