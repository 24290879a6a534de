// Where tests point at a cell of the demos' grid: its middle pixel, on either axis.
#pragma once

#include "demo_grid.h"

namespace test_support {

inline int centre(int cell) {
    return cell * kCellSize + kCellSize / 2;
}

}  // namespace test_support
