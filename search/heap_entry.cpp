// The comparator of every open list.
#include "heap_entry.h"

std::int32_t compareHeapEntries(HeapEntry a, HeapEntry b) {
    if (a.key < b.key) {
        return 1;
    }
    if (a.key > b.key) {
        return -1;
    }
    return 0;
}
