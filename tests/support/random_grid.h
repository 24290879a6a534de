// Random and damaged grids for the tests that run a search against a plain reference of it:
// terrain from a few levels or from any float (NaN, infinities, negatives, huge), walkable
// bytes other than 0 and 1, and leftover marks and links that a reset must clear.
#pragma once

#include "grid.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

namespace random_grid {

enum class Damage { None, Bytes };

inline float anyTerrain(std::mt19937& random) {
    static const float kOdd[] = {std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 -3.5f,
                                 0.0f,
                                 -0.0f,
                                 1e-40f,
                                 3e38f,
                                 27.99f};
    if (random() % 4 == 0) {
        return kOdd[random() % (sizeof kOdd / sizeof kOdd[0])];
    }
    return static_cast<float>(random() % 2000) * 0.0137f;
}

// A grid of the given size: terrain of one to ten levels with walls, or, damaged, any bytes in
// walkable, the marks and the links, and any float as terrain.
inline std::unique_ptr<Grid> makeGrid(std::mt19937& random, std::int32_t width, std::int32_t height,
                                      Damage damage) {
    auto grid = std::make_unique<Grid>(width, height);
    // The padding too, so that two copies compare equal byte for byte.
    std::memset(static_cast<void*>(grid->cells), 0,
                sizeof(Cell) * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::uint32_t wallShare = random() % 40;
    const std::uint32_t levels = 1 + random() % 10;
    for (std::int32_t i = 0; i < width * height; ++i) {
        Cell& cell = grid->cells[i];
        cell.walkable = random() % 100 < wallShare ? 0 : 1;
        cell.terrainCost = 1.0f + static_cast<float>(random() % levels) * 4.0f;
        cell.parentX = -1;
        cell.parentY = -1;
        if (damage == Damage::Bytes) {
            if (random() % 8 == 0) {
                cell.walkable = static_cast<std::uint8_t>(random());
            }
            cell.terrainCost = anyTerrain(random);
            cell.closed = static_cast<std::uint8_t>(random() % 3);
            cell.open = static_cast<std::uint8_t>(random() % 3);
            cell.pathCost = anyTerrain(random);
            cell.parentX = static_cast<std::int32_t>(random());
            cell.parentY = static_cast<std::int32_t>(random() % 5) - 2;
        }
    }
    return grid;
}

// A byte-for-byte copy, padding included.
inline std::unique_ptr<Grid> copyGrid(const Grid& grid) {
    auto copy = std::make_unique<Grid>(grid.width, grid.height);
    std::memcpy(static_cast<void*>(copy->cells), grid.cells,
                sizeof(Cell) * static_cast<std::size_t>(grid.width) *
                    static_cast<std::size_t>(grid.height));
    return copy;
}

inline bool sameBytes(const Grid& a, const Grid& b) {
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.cells, b.cells,
                       sizeof(Cell) * static_cast<std::size_t>(a.width) *
                           static_cast<std::size_t>(a.height)) == 0;
}

// The first cell whose bytes differ, as an index, or -1.
inline std::int32_t firstDifference(const Grid& a, const Grid& b) {
    for (std::int32_t i = 0; i < a.width * a.height; ++i) {
        if (std::memcmp(&a.cells[i], &b.cells[i], sizeof(Cell)) != 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace random_grid
