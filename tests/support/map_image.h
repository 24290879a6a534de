// The stealth map as the bytes of its file: the image of a grid's cells, and the bytes of a
// blank record and a blank map, written out.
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

// The 24 bytes of a blank record: ground of level 1.0, no marks, no parent, reserved 0.
inline const std::vector<std::uint8_t> kBlankRecord = {
    0x00, 0x00, 0x00, 0x00,  // closed, open, reserved
    0x00, 0x00, 0x00, 0x00,  // pathCost 0.0
    0xFF, 0xFF, 0xFF, 0xFF,  // parentX -1
    0xFF, 0xFF, 0xFF, 0xFF,  // parentY -1
    0x01, 0x00, 0x00, 0x00,  // walkable, reserved
    0x00, 0x00, 0x80, 0x3F,  // terrainCost 1.0
};

// What a start without a map file works on and saves: a blank record for each of the
// 100 x 75 cells.
inline std::vector<std::uint8_t> blankMapImage() {
    std::vector<std::uint8_t> image;
    for (int cell = 0; cell < 100 * 75; ++cell) {
        image.insert(image.end(), kBlankRecord.begin(), kBlankRecord.end());
    }
    return image;
}

}  // namespace test_support
