// The grid's storage and its search reset.
#include "grid.h"

#include "fatal_error.h"

#include <new>

// Allocates, frees and resets the cell array; a negative size counts as 0 for the allocation, and
// the reset's loops then visit nothing.
Grid::Grid(std::int32_t columns, std::int32_t rows)
    : cells(new (std::nothrow) Cell[static_cast<std::size_t>(columns > 0 ? columns : 0) *
                                    static_cast<std::size_t>(rows > 0 ? rows : 0)]),
      width(columns),
      height(rows) {
    // The nothrow new reports failure as null, not by an exception.
    if (cells == nullptr) {
        fatalOutOfMemory("the grid's cells");
    }
}

Grid::~Grid() {
    delete[] cells;
    cells = nullptr;
}

void resetSearchState(Grid& grid) {
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            Cell& cell = grid.at(x, y);
            cell.closed = 0;
            cell.open = 0;
            cell.pathCost = 0.0f;
            // 0 is a real column, so only -1 can mean no parent.
            cell.parentX = -1;
            cell.parentY = -1;
        }
    }
}
