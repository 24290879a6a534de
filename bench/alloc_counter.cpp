// The replaced global allocation functions of the benchmark programs. They count only while an
// AllocationScope is open and never allocate themselves.
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Set by AllocationScope and read by record on every allocation. It starts out false by constant
// initialisation, so allocations made before main are passed over.
bool counting = false;
AllocationTally current{};

// The tally is a pair of fixed arrays searched linearly: a growing container here would call
// operator new and come straight back into record.
void record(std::size_t size) {
    if (!counting) {
        return;
    }
    ++current.total;
    for (int i = 0; i < current.distinctSizes; ++i) {
        if (current.sizes[i] == size) {
            ++current.counts[i];
            return;
        }
    }
    if (current.distinctSizes < AllocationTally::kMaxSizes) {
        current.sizes[current.distinctSizes] = size;
        current.counts[current.distinctSizes] = 1;
        ++current.distinctSizes;
    } else {
        // With all 64 slots taken, a 65th size raises only total and uncounted, while the sizes
        // already listed go on being counted. So total equals the sum of counts plus uncounted.
        ++current.uncounted;
    }
}

void* allocate(std::size_t size) {
    // Recorded before malloc runs, so a failed request counts too, and a request for zero bytes is
    // listed as size 0, not 1.
    record(size);
    // malloc(0) may return null; operator new must not.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
    void* memory = allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

AllocationScope::AllocationScope() {
    // Every scope shares this one tally, so opening a new scope also wipes what references from an
    // earlier stop() or tally() show.
    current = AllocationTally{};
    counting = true;
}

AllocationScope::~AllocationScope() {
    stop();
}

const AllocationTally& AllocationScope::stop() {
    counting = false;
    return current;
}

const AllocationTally& AllocationScope::tally() const {
    return current;
}

std::int64_t allocationsOfSize(const AllocationTally& tally, std::size_t size) {
    for (int i = 0; i < tally.distinctSizes; ++i) {
        if (tally.sizes[i] == size) {
            return tally.counts[i];
        }
    }
    return 0;
}

std::int64_t allocationsOfDoublingArrays(const AllocationTally& tally, std::size_t elementSize,
                                         std::size_t base) {
    std::int64_t found = 0;
    for (int i = 0; i < tally.distinctSizes; ++i) {
        // Neither elementSize nor base may be zero, as both are divisors. With elementSize 16 and
        // base 4, 128 bytes are 8 slots, factor 2, and count; 192 bytes give factor 3 and do not;
        // 72 bytes are no whole number of elements.
        std::size_t slots = tally.sizes[i] / elementSize;
        if (slots * elementSize != tally.sizes[i] || slots < base || slots % base != 0) {
            continue;
        }
        std::size_t factor = slots / base;
        if ((factor & (factor - 1)) == 0) {
            found += tally.counts[i];
        }
    }
    return found;
}

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

// Each form of new above gets its memory from malloc, so each form of delete must hand it to free.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
