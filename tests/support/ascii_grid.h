// Small demo grids written as rows of characters, one character a cell:
//   '.' ground (walkable 1, terrainCost 1.0)      '1' ... '9' ground of that terrainCost
//   '#' wall (walkable 0, terrainCost 10.0, as the brush paints it)
//   '%' a cell whose walkable byte is 2, which the searches take for a wall
//   'S' the start, 'G' the goal, both plain ground
// Every cell starts without marks, with pathCost 0.0 and no parent.
#pragma once

#include "grid.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct AsciiGrid {
    std::unique_ptr<Grid> grid;
    std::int32_t startX = -1;
    std::int32_t startY = -1;
    std::int32_t goalX = -1;
    std::int32_t goalY = -1;
};

inline void setAsciiCell(Cell& cell, char symbol) {
    cell.closed = 0;
    cell.open = 0;
    cell.pathCost = 0.0f;
    cell.parentX = -1;
    cell.parentY = -1;
    cell.walkable = 1;
    cell.terrainCost = 1.0f;
    if (symbol == '#') {
        cell.walkable = 0;
        cell.terrainCost = 10.0f;
    } else if (symbol == '%') {
        cell.walkable = 2;
    } else if (symbol >= '1' && symbol <= '9') {
        cell.terrainCost = static_cast<float>(symbol - '0');
    } else if (symbol != '.' && symbol != 'S' && symbol != 'G') {
        throw std::invalid_argument(std::string("unknown grid symbol '") + symbol + "'");
    }
}

// The grid is as wide as the rows, which must all have the same length.
inline AsciiGrid makeAsciiGrid(const std::vector<std::string>& rows) {
    const std::int32_t height = static_cast<std::int32_t>(rows.size());
    const std::int32_t width = height > 0 ? static_cast<std::int32_t>(rows[0].size()) : 0;
    AsciiGrid result;
    result.grid = std::make_unique<Grid>(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        if (static_cast<std::int32_t>(rows[y].size()) != width) {
            throw std::invalid_argument("grid row " + std::to_string(y) + " is \"" + rows[y] +
                                        "\", not " + std::to_string(width) + " cells wide");
        }
        for (std::int32_t x = 0; x < width; ++x) {
            const char symbol = rows[y][x];
            setAsciiCell(result.grid->at(x, y), symbol);
            if (symbol == 'S') {
                result.startX = x;
                result.startY = y;
            } else if (symbol == 'G') {
                result.goalX = x;
                result.goalY = y;
            }
        }
    }
    return result;
}
