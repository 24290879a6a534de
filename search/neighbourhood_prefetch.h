// Asks the memory system early for the cells a search will read when it expands a cell: on a
// large grid the next cell taken from the open list lies far from the one just expanded.
#pragma once

#include "grid.h"

#include <cstddef>
#include <cstdint>

namespace search {

// Asks for the three rows of three cells around (x, y). A prefetch never faults, so at the
// grid's edge it costs nothing, and the addresses are formed as integers so no pointer leaves
// the array.
inline void prefetchNeighbourhood(const Cell* cells, std::int32_t width, std::int32_t x,
                                  std::int32_t y) {
    const std::uintptr_t cell =
        reinterpret_cast<std::uintptr_t>(cells) +
        sizeof(Cell) * static_cast<std::uintptr_t>(static_cast<std::ptrdiff_t>(x) +
                                                   static_cast<std::ptrdiff_t>(y) * width);
    const std::uintptr_t row = sizeof(Cell) * static_cast<std::uintptr_t>(width);
    // From the left neighbour's first byte to the right neighbour's last, in each row.
    const std::uintptr_t first = cell - sizeof(Cell);
    const std::uintptr_t last = cell + 2 * sizeof(Cell) - 1;
    __builtin_prefetch(reinterpret_cast<const void*>(first - row));
    __builtin_prefetch(reinterpret_cast<const void*>(last - row));
    __builtin_prefetch(reinterpret_cast<const void*>(first));
    __builtin_prefetch(reinterpret_cast<const void*>(last));
    __builtin_prefetch(reinterpret_cast<const void*>(first + row));
    __builtin_prefetch(reinterpret_cast<const void*>(last + row));
}

}  // namespace search
