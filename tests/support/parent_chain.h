// Following the parent links a search leaves in a grid, for tests of the searches and the
// route planner.
#pragma once

#include "grid.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The cells met following parent links from (x, y); stops after as many cells as the grid
// holds, so a cycle shows as an over-long path instead of a hang, and at a link out of the
// grid, which ends the path without being read.
inline std::vector<std::pair<std::int32_t, std::int32_t>> pathFrom(const Grid& grid, std::int32_t x,
                                                                   std::int32_t y) {
    std::vector<std::pair<std::int32_t, std::int32_t>> path;
    const std::size_t limit = static_cast<std::size_t>(grid.width * grid.height) + 1;
    while (path.size() < limit) {
        path.emplace_back(x, y);
        if (!grid.contains(x, y)) {
            break;
        }
        const Cell& cell = grid.at(x, y);
        if (cell.parentX == -1 || cell.parentY == -1) {
            break;
        }
        x = cell.parentX;
        y = cell.parentY;
    }
    return path;
}
