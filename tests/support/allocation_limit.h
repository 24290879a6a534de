// A limit on the heap for tests of running out of memory: while a limit is set, an allocation
// that would take the bytes held past it throws std::bad_alloc, as a full machine would. A test
// program that links this gets its operator new and delete, which count the bytes held.
#pragma once

#include <cstddef>

namespace test_support {

// Bytes held now through operator new.
std::size_t heapBytesHeld();
// The most held since the last call of resetHeapPeak.
std::size_t heapPeak();
void resetHeapPeak();

// While it lives, at most limit bytes may be held; the limit goes with it.
class HeapLimit {
public:
    explicit HeapLimit(std::size_t limit);
    ~HeapLimit();
    HeapLimit(const HeapLimit&) = delete;
    HeapLimit& operator=(const HeapLimit&) = delete;
};

}  // namespace test_support
