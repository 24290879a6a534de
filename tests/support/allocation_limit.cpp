// The counting operator new and delete behind HeapLimit: each block carries its size ahead of
// it, so that delete knows how much is given back.
#include "allocation_limit.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Ahead of each block, keeping the alignment malloc gives.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
// Zero means no limit, so allocate skips the check until a HeapLimit stores a value.
std::atomic<std::size_t> limit{0};

void* allocate(std::size_t size) {
    const std::size_t limitNow = limit.load();
    const std::size_t after = held.load() + size;
    // Reaching the limit exactly is allowed: with 60 held and a limit of 100, 40 more bytes pass
    // and 41 throw.
    if (limitNow != 0 && after > limitNow) {
        throw std::bad_alloc();
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    // fetch_add gives the total before this block, so size is added again; headers are not
    // counted.
    const std::size_t now = held.fetch_add(size) + size;
    std::size_t before = peak.load();
    // A failed exchange reloads before, so the loop ends once this total is stored or another
    // thread has stored one as high.
    while (now > before && !peak.compare_exchange_weak(before, now)) {
    }
    return block + kHeader;
}

void release(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    // The size must be read before free, as it lies inside the block.
    held.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The exception has to be caught here: leaving a noexcept function, it would end the program.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* pointer) noexcept {
    release(pointer);
}
void operator delete[](void* pointer) noexcept {
    release(pointer);
}
// The size passed in is not needed, since release reads the one in the header.
void operator delete(void* pointer, std::size_t /*size*/) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, std::size_t /*size*/) noexcept {
    release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t& /*tag*/) noexcept {
    release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t& /*tag*/) noexcept {
    release(pointer);
}

namespace test_support {

std::size_t heapBytesHeld() {
    return held.load();
}

std::size_t heapPeak() {
    return peak.load();
}

void resetHeapPeak() {
    // Starts from the bytes still held, not from zero.
    peak.store(held.load());
}

// The limit covers blocks made earlier too: with 1000 bytes already held, a limit of 1500 leaves
// room for 500.
HeapLimit::HeapLimit(std::size_t bytes) {
    limit.store(bytes);
}

HeapLimit::~HeapLimit() {
    // Goes back to no limit, not to a previous one, so limits do not nest.
    limit.store(0);
}

}  // namespace test_support
