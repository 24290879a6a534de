// The grid's storage and its search reset.
#include "grid.h"

#include "fatal_error.h"

#include <new>

Grid::Grid(std::int32_t width, std::int32_t height)
    : cells(new (std::nothrow) Cell[static_cast<std::size_t>(width > 0 ? width : 0) *
                                    static_cast<std::size_t>(height > 0 ? height : 0)]),
      width(width),
      height(height) {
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
            cell.parentX = -1;
            cell.parentY = -1;
        }
    }
}
