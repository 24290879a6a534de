// Benchmark maps in the octile text format: four header lines, then one line of characters a
// row. Read into terrain a grid can take: passable ground or walls, every weight 1.
#pragma once

#include "grid_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

// The largest map read, a side: larger ones are refused before anything is allocated.
constexpr std::int32_t kMaxMapSide = 2048;

struct BenchmarkMap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<CellTerrain> cells;  // row-major, cell (x, y) at x + y * width

    const CellTerrain& at(std::int32_t x, std::int32_t y) const {
        return cells[static_cast<std::size_t>(x) +
                     static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
};

// Whether text starts as a benchmark map does ("type ..."), so a file can be told from our
// own grid text by its content.
bool looksLikeBenchmarkMap(const std::string& text);

// Fills map from text, or leaves it untouched and says where (line and column) and why the
// text is refused: a header line missing or out of order, a size outside 1 to kMaxMapSide, a
// row of the wrong length, a character that is not a terrain, too few or too many rows.
// '.' and 'G' are ground; 'S' (swamp) reads as ground; '@', 'O' (out of bounds), 'T' (trees)
// and 'W' (water) are walls.
bool parseBenchmarkMap(const std::string& text, BenchmarkMap& map, GridFileError& error);

}  // namespace explorer
