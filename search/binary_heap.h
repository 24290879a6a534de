// A one-based binary min-heap that grows by doubling, ordered by a comparator function.
#pragma once

#include "fatal_error.h"

#include <cstdint>
#include <new>

template <typename T>
class BinaryHeap {
public:
    using Compare = std::int32_t (*)(T a, T b);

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
    // heap changes nothing.
    T pop() {
        T top = entries[1];
        if (count >= 1) {
            entries[1] = entries[count];
            // Sifting before count drops leaves the old last slot, now in slot 1, out of the
            // range; that is what makes equal keys come out in this heap's own order.
            siftDown(1);
            --count;
        }
        return top;
    }

    // Empties the heap and keeps its storage.
    void clear() { count = 0; }

    T* entries;
    std::int32_t capacity;
    std::int32_t count;
    Compare compare;

private:
    static T* allocate(std::int32_t slots) {
        T* array = new (std::nothrow) T[static_cast<std::size_t>(slots)];
        if (array == nullptr) {
            fatalOutOfMemory("the open list");
        }
        return array;
    }

    // Moves a hole up; the held element rises only past parents it strictly precedes.
    // The array and the bound are held in locals: the comparator is reached through a
    // pointer, so the compiler could not otherwise keep them in registers across its calls.
    void siftUp(std::int32_t i) {
        T* const slots = entries;
        const Compare precedes = compare;
        const T moving = slots[i];
        std::int32_t parent = i / 2;
        while (parent > 0) {
            if (precedes(moving, slots[parent]) <= 0) {
                break;
            }
            slots[i] = slots[parent];
            i = parent;
            parent = i / 2;
        }
        slots[i] = moving;
    }

    // Moves a hole down over slots 1 to count - 1; of two equal children the left is taken.
    void siftDown(std::int32_t i) {
        T* const slots = entries;
        const Compare precedes = compare;
        const std::int32_t end = count;
        const T moving = slots[i];
        std::int32_t child = 2 * i;
        while (child < end) {
            if (child < end - 1 && precedes(slots[child], slots[child + 1]) < 0) {
                ++child;
            }
            if (precedes(moving, slots[child]) >= 0) {
                break;
            }
            slots[i] = slots[child];
            i = child;
            child = 2 * i;
        }
        slots[i] = moving;
    }

    // Leaves the heap unchanged when the allocation fails.
    void grow(std::int32_t newCapacity) {
        T* grown = new (std::nothrow) T[static_cast<std::size_t>(newCapacity)];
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
