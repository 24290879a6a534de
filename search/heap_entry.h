// The element of every open list: a cell and its ordering key.
#pragma once

#include <cstdint>

struct HeapEntry {
    std::int32_t x;
    std::int32_t y;
    float key;  // the smaller key comes out first
};

// Orders by key alone; x and y never break a tie. Positive when a must come out before b,
// negative when b must, 0 when either will do.
std::int32_t compareHeapEntries(HeapEntry a, HeapEntry b);
