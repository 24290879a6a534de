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
// (the result is > 0) and after(a, b) (the result is < 0), which the sifts then use instead.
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
    void siftDown(std::int32_t start) {
        T* const slots = entries;
        const Compare precedes = compare;
        // Unsigned, pointer-wide indices: no sign extension on every level. Both bounds are
        // positive int32 values, so nothing wraps.
        const std::size_t end = static_cast<std::size_t>(count);
        std::size_t i = static_cast<std::size_t>(start);
        const T moving = slots[i];
        std::size_t child = 2 * i;
        while (child + 1 < end) {
            // The grandchildren are the next level's candidates; fetch them while this one
            // is compared. A prefetch never faults, so past the end it costs nothing, and the
            // address is formed as an integer so no pointer leaves the array.
            const std::uintptr_t grandchildren =
                reinterpret_cast<std::uintptr_t>(slots) + sizeof(T) * (2 * child);
            __builtin_prefetch(reinterpret_cast<const void*>(grandchildren));
            __builtin_prefetch(reinterpret_cast<const void*>(grandchildren + 4 * sizeof(T) - 1));
            child += static_cast<std::size_t>(after(precedes, slots[child], slots[child + 1]));
            if (!after(precedes, moving, slots[child])) {
                slots[i] = moving;
                return;
            }
            slots[i] = slots[child];
            i = child;
            child = 2 * i;
        }
        if (child < end && after(precedes, moving, slots[child])) {
            slots[i] = slots[child];
            i = child;
        }
        slots[i] = moving;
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
