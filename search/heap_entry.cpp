// The comparator of every open list.
#include "heap_entry.h"

std::int32_t compareHeapEntries(HeapEntry a, HeapEntry b) {
    return HeapEntryOrder{}(a, b);
}
