// One entry of a search's step log.
#pragma once

#include <cstdint>

enum StepKind : std::int32_t {
    StepOpen = 0,    // the cell is put on the open list
    StepClose = 1,   // the cell is taken off the open list (also a stale entry of it)
    StepParent = 2,  // the cell's parent link is set to (parentX, parentY)
};

struct StepRecord {
    std::int32_t kind;  // a StepKind
    std::int32_t x;
    std::int32_t y;
    std::int32_t parentX;  // meaningful for StepParent only
    std::int32_t parentY;
};
