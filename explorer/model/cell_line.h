// The cells a straight segment between two cells' centres passes through, walked in whole
// numbers: what theta's line of sight checks and what a stroke of the pointer paints.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace explorer {

struct CellLineStep {
    std::int32_t x;
    std::int32_t y;
    // The cell before it on the line, from which the segment came exactly through the corner
    // they share (touching the two cells beside that corner only) when x and y both changed.
    std::int32_t fromX;
    std::int32_t fromY;
};

// Calls visit(const CellLineStep&) for every cell whose inside the segment from the centre of
// (x0, y0) to the centre of (x1, y1) passes through, first to last (the first with itself as
// from), stepping through a corner where the segment meets one exactly. Stops and returns
// false as soon as visit does.
template <typename Visit>
bool walkCellLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  Visit&& visit) {
    // The i-th vertical line the segment crosses lies at (2i - 1) / (2 dx) of its length, the
    // j-th horizontal one at (2j - 1) / (2 dy): compared in whole numbers, a tie is a corner.
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(x1) - x0);
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(y1) - y0);
    const std::int32_t sx = x1 > x0 ? 1 : -1;
    const std::int32_t sy = y1 > y0 ? 1 : -1;
    CellLineStep step{x0, y0, x0, y0};
    if (!visit(static_cast<const CellLineStep&>(step))) {
        return false;
    }
    std::int64_t i = 1;
    std::int64_t j = 1;
    while (i <= dx || j <= dy) {
        const std::int64_t nextX = i <= dx ? (2 * i - 1) * dy : -1;
        const std::int64_t nextY = j <= dy ? (2 * j - 1) * dx : -1;
        step.fromX = step.x;
        step.fromY = step.y;
        if (j > dy || (i <= dx && nextX < nextY)) {
            step.x += sx;
            ++i;
        } else if (i > dx || nextY < nextX) {
            step.y += sy;
            ++j;
        } else {
            step.x += sx;
            step.y += sy;
            ++i;
            ++j;
        }
        if (!visit(static_cast<const CellLineStep&>(step))) {
            return false;
        }
    }
    return true;
}

}  // namespace explorer
