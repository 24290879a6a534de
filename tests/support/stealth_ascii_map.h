// Small maps written as rows of characters, laid into the top left corner of a grid.
//   '.' ground of level 1.0     '#' wall (walkable 0, level 24)
//   '2' a cell whose walkable byte is 2 (level 1.0)   digits '4'..'9' are not used
//   'A' the agent's cell (ground)    'G' the goal's cell (ground)
//   'a' the agent's cell on a wall   'g' the goal's cell on a wall
//   '^' a wall (walkable 0) holding level 4, as a stroke begun after "5" and changed to "0"
// Cells outside the rows are walls unless another filler is given.
#pragma once

#include "grid.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct StealthAsciiMap {
    std::int32_t agentX = -1;
    std::int32_t agentY = -1;
    std::int32_t goalX = -1;
    std::int32_t goalY = -1;
};

inline void setStealthCell(Cell& cell, char symbol) {
    std::memset(&cell, 0, sizeof cell);
    cell.parentX = -1;
    cell.parentY = -1;
    cell.walkable = 1;
    cell.terrainCost = 1.0f;
    switch (symbol) {
        case '#':
        case 'a':
        case 'g':
            cell.walkable = 0;
            cell.terrainCost = 24.0f;
            break;
        case '^':
            cell.walkable = 0;
            cell.terrainCost = 4.0f;
            break;
        case '2':
            cell.walkable = 2;
            break;
        default:
            break;
    }
}

inline StealthAsciiMap layStealthMap(Grid& grid, const std::vector<std::string>& rows,
                                     char filler = '#') {
    StealthAsciiMap found;
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const bool inRows = y < static_cast<std::int32_t>(rows.size()) &&
                                x < static_cast<std::int32_t>(rows[y].size());
            const char symbol = inRows ? rows[y][x] : filler;
            setStealthCell(grid.at(x, y), symbol);
            if (symbol == 'A' || symbol == 'a') {
                found.agentX = x;
                found.agentY = y;
            } else if (symbol == 'G' || symbol == 'g') {
                found.goalX = x;
                found.goalY = y;
            }
        }
    }
    return found;
}
