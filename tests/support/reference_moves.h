// The eight moves of the searches with their step factors, written out for the tests from the
// rules of the moves rather than read from the grid's tables, so that a wrong order or factor
// there shows in any test that holds a search against them.
#pragma once

#include <cmath>
#include <cstdint>

namespace reference {

struct Move {
    std::int32_t dx;
    std::int32_t dy;
    float factor;  // the step's length, which the entered cell's weight is multiplied by
};

constexpr int kMoveCount = 8;

// Above, right, below, left, then the diagonals from above right round to above left. A
// diagonal weighs the decimal 1.414214 as a float (1.41421402), not the float nearest to the
// square root of 2 (1.41421354).
constexpr Move kMoves[kMoveCount] = {
    {0, -1, 1.0f},      {1, 0, 1.0f},      {0, 1, 1.0f},       {-1, 0, 1.0f},
    {1, -1, 1.414214f}, {1, 1, 1.414214f}, {-1, 1, 1.414214f}, {-1, -1, 1.414214f},
};

// The cost of a route that enters a cell of weight terrain by move d after a route costing
// soFar: the product, then the sum, in double from the 32-bit values.
inline double routeCost(float terrain, int d, float soFar) {
    return static_cast<double>(terrain) * static_cast<double>(kMoves[d].factor) +
           static_cast<double>(soFar);
}

// Straight-line distance between two cells, the squares formed in 32-bit integers.
inline double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = x1 - x2;
    const std::int32_t dy = y1 - y2;
    return std::sqrt(static_cast<double>(dy * dy) + static_cast<double>(dx * dx));
}

}  // namespace reference
