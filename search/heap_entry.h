// The element of every open list: a cell and its ordering key.
#pragma once

#include <cstdint>

struct HeapEntry {
    std::int32_t x;
    std::int32_t y;
    float key;  // the smaller key comes out first
};

// Orders by key alone; x and y never break a tie. Positive when a must come out before b,
// negative when b must, 0 when either will do; NaN keys compare as ties with everything.
// before and after are the two signs of the result as plain comparisons, which the heap uses
// in place of the three-way call: before(a, b) is a result > 0, after(a, b) a result < 0.
struct HeapEntryOrder {
    std::int32_t operator()(HeapEntry a, HeapEntry b) const {
        if (before(a, b)) {
            return 1;
        }
        if (after(a, b)) {
            return -1;
        }
        return 0;
    }
    static bool before(const HeapEntry& a, const HeapEntry& b) { return a.key < b.key; }
    static bool after(const HeapEntry& a, const HeapEntry& b) { return a.key > b.key; }
};

// HeapEntryOrder as a function, the comparator a heap holds by pointer. Kept as the system's
// named comparator: the searches inline HeapEntryOrder, the heap's tests and bench use this.
std::int32_t compareHeapEntries(HeapEntry a, HeapEntry b);
