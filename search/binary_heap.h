// A one-based binary min-heap that grows by doubling, ordered by a comparator.
#pragma once

#include "fatal_error.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace heap_detail {

// Whether Compare gives the two signs of its result as plain comparisons of its own.
template <typename Compare, typename T, typename = void>
struct HasSignTests : std::false_type {};
template <typename Compare, typename T>
struct HasSignTests<
    Compare, T,
    std::void_t<decltype(Compare::before(std::declval<const T&>(), std::declval<const T&>())),
                decltype(Compare::after(std::declval<const T&>(), std::declval<const T&>()))>>
    : std::true_type {};

}  // namespace heap_detail

// Compare is called as compare(a, b) and gives an int32: positive when a must come out before
// b, negative when b must, 0 when either will do. By default it is a function pointer; a
// function object with the same results gives the same slots and the same order of equal
// keys, and lets the sifts inline it. A function object may also give static before(a, b)
// (the result is > 0) and after(a, b) (the result is < 0), which the sifts then use instead;
// such plain comparisons have no effect but their result, so the downward sift may also make
// some whose result it drops. A comparator called through compare gets exactly the calls of
// the algorithm, in its order.
template <typename T, typename Compare = std::int32_t (*)(T a, T b)>
class BinaryHeap {
public:
    // Room for size elements in size + 1 slots; slot 0 never holds one.
    BinaryHeap(std::int32_t size, Compare ordering)
        : entries(allocate(size + 1)), capacity(size + 1), count(0), compare(ordering) {}
    ~BinaryHeap() {
        delete[] entries;
        entries = nullptr;
    }
    // The heap owns its array; a copy would free it twice.
    BinaryHeap(const BinaryHeap&) = delete;
    BinaryHeap& operator=(const BinaryHeap&) = delete;

    void push(const T& element) {
        ++count;
        // Grow before the store, so the new element always lands inside the array.
        if (count >= capacity) {
            grow(2 * capacity);
            if (count >= capacity) {
                fatalOutOfMemory("the open list");
            }
        }
        entries[count] = element;
        siftUp(count);
    }

    // Removes and gives the element in slot 1. Callers pop only when count > 0; an empty
    // heap changes nothing and gives a value-initialised element.
    T pop() {
        if (count < 1) {
            return T{};
        }
        const T top = entries[1];
        entries[1] = entries[count];
        // Sifting before count drops leaves the old last slot, now in slot 1, out of the
        // range; that is what makes equal keys come out in this heap's own order.
        siftDown(1);
        --count;
        return top;
    }

    // Empties the heap and keeps its storage.
    void clear() { count = 0; }

    T* entries;
    std::int32_t capacity;
    std::int32_t count;
    Compare compare;

private:
    // Value-initialised, so that no slot is ever read or copied before it is defined.
    static T* newArray(std::int32_t slots) {
        return new (std::nothrow) T[static_cast<std::size_t>(slots)]();
    }

    // compare(a, b) > 0: a must come out before b.
    static bool before(const Compare& precedes, const T& a, const T& b) {
        if constexpr (heap_detail::HasSignTests<Compare, T>::value) {
            return Compare::before(a, b);
        } else {
            return precedes(a, b) > 0;
        }
    }

    // compare(a, b) < 0: b must come out before a.
    static bool after(const Compare& precedes, const T& a, const T& b) {
        if constexpr (heap_detail::HasSignTests<Compare, T>::value) {
            return Compare::after(a, b);
        } else {
            return precedes(a, b) < 0;
        }
    }

    static T* allocate(std::int32_t slots) {
        T* array = newArray(slots);
        if (array == nullptr) {
            fatalOutOfMemory("the open list");
        }
        return array;
    }

    // Moves a hole up; the held element rises only past parents it strictly precedes.
    // The array, the bound and the comparator are held in locals, so that a comparator reached
    // through a pointer does not make the compiler reload them after every call.
    void siftUp(std::int32_t i) {
        T* const slots = entries;
        const Compare precedes = compare;
        const T moving = slots[i];
        std::int32_t parent = i / 2;
        while (parent > 0) {
            if (!before(precedes, moving, slots[parent])) {
                break;
            }
            slots[i] = slots[parent];
            i = parent;
            parent = i / 2;
        }
        slots[i] = moving;
    }

    // Moves a hole down over slots 1 to count - 1; of two equal children the left is taken.
    // The same comparisons in the same order as one loop that tests for a right child at every
    // level: the levels with two children run without that test, and a lone left child can
    // only be the last one looked at.
    //
    // Each level waits for the one above it: the children's keys are loaded and compared, and
    // the comparison picks where the next level lies. While the array fits the inner caches,
    // the child is picked without a branch (scripts/check-sift-code holds the two-level loop
    // to that in the release build), and the wait is short. Once it is larger
    // (kGuessingCount elements and up), most levels miss the caches, and a predicted branch is
    // cheaper: the processor goes on down the guessed side and starts that level's loads
    // before the comparison above has settled.
    void siftDown(std::int32_t start) {
        char* const bytes = reinterpret_cast<char*>(entries);
        const std::size_t endOffset = sizeof(T) * static_cast<std::size_t>(count);
        const T moving = entries[start];
        const std::size_t hole = sizeof(T) * static_cast<std::size_t>(start);
        if (count >= kGuessingCount) {
            siftDownByLevels<true>(bytes, endOffset, moving, hole);
        } else if constexpr (heap_detail::HasSignTests<Compare, T>::value) {
            siftDownByTwoLevels(bytes, endOffset, moving, hole);
        } else {
            siftDownByLevels<false>(bytes, endOffset, moving, hole);
        }
    }

    // In elements: 1.5 MiB of HeapEntry, past the second-level cache of today's processors.
    // Below it the planner, whose open lists stay far smaller, ran faster with the conditional
    // move than with the guess.
    static constexpr std::int32_t kGuessingCount = 1 << 17;

    // The walk is kept in byte offsets from the array, so a child's offset is its parent's
    // doubled and the right one is an element further; the next load needs no multiplication
    // by the element size. All offsets stay below sizeof(T) * count, which fits in the
    // pointer-wide unsigned type. The held element goes into the hole where the walk stops.
    template <bool GuessChild>
    void siftDownByLevels(char* bytes, std::size_t endOffset, const T& moving,
                          std::size_t hole) const {
        const Compare precedes = compare;
        std::size_t left = 2 * hole;
        while (left + sizeof(T) < endOffset) {
            prefetchChildrenOf(bytes, left);
            const T* const children = elementAt(bytes, left);
            const bool rightFirst = after(precedes, children[0], children[1]);
            std::size_t chosen = left;
            if constexpr (GuessChild) {
                if (__builtin_expect(rightFirst, 0)) {
                    chosen += sizeof(T);
                }
            } else {
                chosen += sizeof(T) * static_cast<std::size_t>(rightFirst);
            }
            const T& child = *elementAt(bytes, chosen);
            if (!after(precedes, moving, child)) {
                break;
            }
            *elementAt(bytes, hole) = child;
            hole = chosen;
            left = 2 * chosen;
        }
        // A lone left child: the last slot in range, looked at only when the loop ran out.
        if (left + sizeof(T) == endOffset && after(precedes, moving, *elementAt(bytes, left))) {
            *elementAt(bytes, hole) = *elementAt(bytes, left);
            hole = left;
        }
        *elementAt(bytes, hole) = moving;
    }

    // With plain comparisons of the comparator's own, which have no effect but their result,
    // two levels are taken per step: the children and all four grandchildren are loaded and
    // compared at once, and the children's comparison then picks which grandchildren's result
    // counts. The wait for a load and a comparison is paid once for two levels. The other
    // side's comparison is thrown away; the ones that count are those of the sift as written,
    // in its order, so the slots are the same.
    void siftDownByTwoLevels(char* bytes, std::size_t endOffset, const T& moving,
                             std::size_t hole) const {
        std::size_t left = 2 * hole;
        // While the last grandchild, at twice the left child's offset plus three elements, is
        // in range.
        while (2 * left + 3 * sizeof(T) < endOffset) {
            const T* const children = elementAt(bytes, left);
            const T* const grandchildren = elementAt(bytes, 2 * left);
            const bool rightFirst = Compare::after(children[0], children[1]);
            const bool rightUnderLeft = Compare::after(grandchildren[0], grandchildren[1]);
            const bool rightUnderRight = Compare::after(grandchildren[2], grandchildren[3]);
            const std::size_t chosen = left + sizeof(T) * static_cast<std::size_t>(rightFirst);
            // The pair under the child taken, chosen by bit arithmetic: a conditional
            // expression here was compiled into a jump on the children's comparison.
            const std::size_t underLeft = static_cast<std::size_t>(rightUnderLeft);
            const std::size_t underRight = static_cast<std::size_t>(rightUnderRight);
            const std::size_t rightOfPair =
                underLeft ^ ((underLeft ^ underRight) & static_cast<std::size_t>(rightFirst));
            const std::size_t under = 2 * chosen + sizeof(T) * rightOfPair;
            const T& child = *elementAt(bytes, chosen);
            if (!Compare::after(moving, child)) {
                *elementAt(bytes, hole) = moving;
                return;
            }
            *elementAt(bytes, hole) = child;
            const T& grandchild = *elementAt(bytes, under);
            if (!Compare::after(moving, grandchild)) {
                *elementAt(bytes, chosen) = moving;
                return;
            }
            *elementAt(bytes, chosen) = grandchild;
            hole = under;
            left = 2 * under;
        }
        siftDownByLevels<false>(bytes, endOffset, moving, hole);
    }

    static T* elementAt(char* bytes, std::size_t offset) {
        return reinterpret_cast<T*>(bytes + offset);
    }

    // The grandchildren through the left child at offset left are the next level's
    // candidates; fetch them while this level is compared. A prefetch never faults, so past
    // the end it costs nothing, and the address is formed as an integer so no pointer leaves
    // the array.
    static void prefetchChildrenOf(const char* bytes, std::size_t left) {
        const std::uintptr_t grandchildren = reinterpret_cast<std::uintptr_t>(bytes) + 2 * left;
        __builtin_prefetch(reinterpret_cast<const void*>(grandchildren));
        __builtin_prefetch(reinterpret_cast<const void*>(grandchildren + 4 * sizeof(T) - 1));
    }

    // Leaves the heap unchanged when the allocation fails.
    void grow(std::int32_t newCapacity) {
        T* grown = newArray(newCapacity);
        if (grown == nullptr) {
            return;
        }
        const std::int32_t kept = newCapacity < capacity ? newCapacity : capacity;
        for (std::int32_t slot = 0; slot < kept; ++slot) {
            grown[slot] = entries[slot];
        }
        capacity = newCapacity;
        delete[] entries;
        entries = grown;
    }
};
