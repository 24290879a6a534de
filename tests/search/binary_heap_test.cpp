// The heap's order on equal and distinct keys, its growth and its clear.
#include "binary_heap.h"
#include "heap_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entries are told apart by x; y carries the push order.
std::vector<int> popAllXs(BinaryHeap<HeapEntry>& heap) {
    std::vector<int> xs;
    // The loop stops on count and not on a returned value, because pop on an empty heap gives a
    // zero entry, which looks just like a real one pushed with x = 0.
    while (heap.count != 0) {
        xs.push_back(heap.pop().x);
    }
    return xs;
}

struct TieOrderCase {
    std::string name;
    std::vector<float> keys;      // pushed with x = 0, 1, 2, ... in this order
    std::vector<int> expectedXs;  // order in which they come out
};

// Ties follow from a pop moving the last entry to the root and letting it sink only below a
// strictly smaller key. For A B C, popping A puts C in slot 1; B merely ties with it and stays
// below, so C leaves before B.
TEST(BinaryHeap, PopsInSiftOrderWhichIsNotFifoForEqualKeys) {
    // In the mixed case the pushes leave x in slot order 4 1 2 0 3. Popping 4 moves 3 to the root,
    // where it ties with 1 and stays, so 3 leaves before 1 although it was pushed later.
    const std::vector<TieOrderCase> cases = {
        {"two equal keys: first pushed first", {1, 1}, {0, 1}},
        {"three equal keys A B C -> A C B", {1, 1, 1}, {0, 2, 1}},
        {"five equal keys A..E -> A E D C B", {1, 1, 1, 1, 1}, {0, 4, 3, 2, 1}},
        {"keys 3 1 2 1 0.5", {3, 1, 2, 1, 0.5f}, {4, 3, 1, 2, 0}},
        {"descending keys", {5, 4, 3, 2, 1}, {4, 3, 2, 1, 0}},
        {"single entry", {7}, {0}},
    };
    for (const TieOrderCase& c : cases) {
        BinaryHeap<HeapEntry> heap(1024, compareHeapEntries);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            heap.push(HeapEntry{static_cast<int>(i), 0, c.keys[i]});
        }
        EXPECT_EQ(popAllXs(heap), c.expectedXs) << c.name;
    }
}

TEST(BinaryHeap, CompareOrdersByKeyAloneSmallestFirst) {
    // A positive result means the first argument leaves the heap sooner. The coordinates differ in
    // all three calls, so the 0 for equal keys shows that they take no part.
    EXPECT_EQ(compareHeapEntries({0, 0, 1.0f}, {9, 9, 2.0f}), 1);
    EXPECT_EQ(compareHeapEntries({0, 0, 2.0f}, {9, 9, 1.0f}), -1);
    EXPECT_EQ(compareHeapEntries({0, 0, 1.0f}, {9, 9, 1.0f}), 0);
}

TEST(BinaryHeap, ConstructionAllocatesOneSlotMoreThanItsSize) {
    BinaryHeap<HeapEntry> heap(1024, compareHeapEntries);
    EXPECT_EQ(heap.capacity, 1025);
    EXPECT_EQ(heap.count, 0);
    EXPECT_NE(heap.entries, nullptr);
}

struct GrowthCase {
    int size;
    int pushes;
    int expectedCapacity;
};

// Entries start at slot 1, so capacity 3 takes two pushes in slots 1 and 2, and the third doubles
// it to 6. In the same way capacity 1025 doubles on push 1025, and 2050 on push 2050.
TEST(BinaryHeap, DoublesOnThePushThatWouldFillItsLastSlot) {
    const std::vector<GrowthCase> cases = {
        {2, 2, 3},          {2, 3, 6},          {1024, 1024, 1025},
        {1024, 1025, 2050}, {1024, 2049, 2050}, {1024, 2050, 4100},
    };
    for (const GrowthCase& c : cases) {
        BinaryHeap<HeapEntry> heap(c.size, compareHeapEntries);
        for (int i = 0; i < c.pushes; ++i) {
            heap.push(HeapEntry{i, 0, 1.0f});
        }
        EXPECT_EQ(heap.capacity, c.expectedCapacity)
            << "size " << c.size << ", " << c.pushes << " pushes";
        EXPECT_EQ(heap.count, c.pushes);
    }
}

TEST(BinaryHeap, GrowthKeepsTheOrderElementsWouldHaveHadWithoutIt) {
    // Pseudo-random keys with many ties, into a heap that must grow twice and into one that
    // is big enough from the start.
    BinaryHeap<HeapEntry> growing(2, compareHeapEntries);
    BinaryHeap<HeapEntry> roomy(64, compareHeapEntries);
    unsigned state = 12345;
    for (int i = 0; i < 20; ++i) {
        state = state * 1103515245u + 12345u;
        const HeapEntry entry{i, 0, static_cast<float>((state >> 16) % 5)};
        growing.push(entry);
        roomy.push(entry);
    }
    EXPECT_EQ(growing.capacity, 24);
    // The x values are push numbers, so a growth that let tied entries change slots would show up
    // here as a different order.
    EXPECT_EQ(popAllXs(growing), popAllXs(roomy));
}

TEST(BinaryHeap, PoppingTheOnlyElementKeepsTheArray) {
    BinaryHeap<HeapEntry> heap(4, compareHeapEntries);
    heap.push({3, 4, 1.5f});
    const HeapEntry top = heap.pop();
    EXPECT_EQ(top.x, 3);
    EXPECT_EQ(top.y, 4);
    EXPECT_EQ(top.key, 1.5f);
    EXPECT_EQ(heap.count, 0);
    EXPECT_NE(heap.entries, nullptr);
    EXPECT_EQ(heap.capacity, 5);
}

TEST(BinaryHeap, PopOnAnEmptyHeapChangesNothingAndGivesAZeroEntry) {
    // The second pass leaves a heap that has held an entry, so a pop that read slot 1 without
    // looking at count could return the old 5, 6, 7.0.
    for (bool filledBefore : {false, true}) {
        BinaryHeap<HeapEntry> heap(4, compareHeapEntries);
        if (filledBefore) {
            heap.push({5, 6, 7.0f});
            heap.pop();
        }
        const HeapEntry none = heap.pop();
        EXPECT_EQ(none.x, 0) << "filled before: " << filledBefore;
        EXPECT_EQ(none.y, 0) << "filled before: " << filledBefore;
        EXPECT_EQ(none.key, 0.0f) << "filled before: " << filledBefore;
        EXPECT_EQ(heap.count, 0);
        // A count that the empty pop had driven below zero would put this entry in the wrong slot.
        heap.push({1, 0, 2.0f});
        EXPECT_EQ(heap.pop().x, 1);
    }
}

TEST(BinaryHeap, ASizeZeroHeapPopsNothingAndGrowsOnItsFirstPush) {
    BinaryHeap<HeapEntry> heap(0, compareHeapEntries);
    EXPECT_EQ(heap.capacity, 1);
    EXPECT_EQ(heap.pop().x, 0) << "slot 1 does not exist and is not read";
    heap.push({3, 0, 1.0f});
    EXPECT_EQ(heap.capacity, 2);
    EXPECT_EQ(heap.pop().x, 3);
}

TEST(BinaryHeap, ClearKeepsStorageAndRefillsFromSlotOne) {
    BinaryHeap<HeapEntry> heap(2, compareHeapEntries);
    for (int i = 0; i < 5; ++i) {
        heap.push({i, 0, static_cast<float>(i)});
    }
    ASSERT_EQ(heap.capacity, 6);
    HeapEntry* const storage = heap.entries;
    heap.clear();
    EXPECT_EQ(heap.count, 0);
    EXPECT_EQ(heap.capacity, 6);
    // Key 9 is larger than the old keys 0 to 4, so 42 reaches slot 1 only if the cleared entries
    // no longer take part.
    heap.push({42, 0, 9.0f});
    EXPECT_EQ(heap.entries, storage);
    EXPECT_EQ(heap.entries[1].x, 42);
    for (int i = 0; i < 4; ++i) {
        heap.push({i, 0, 1.0f});
    }
    EXPECT_EQ(heap.capacity, 6) << "five elements fit the six slots without growth";
    heap.push({9, 0, 1.0f});
    EXPECT_EQ(heap.capacity, 12);
}

TEST(BinaryHeap, KeepsHeapOrderAfterEveryOperation) {
    BinaryHeap<HeapEntry> heap(3, compareHeapEntries);
    unsigned state = 7;
    auto heapOrdered = [&heap] {
        for (int i = 2; i <= heap.count; ++i) {
            // The parent of slot i is slot i / 2. Only a child that ranks strictly ahead of its
            // parent breaks the order; ties are allowed.
            if (compareHeapEntries(heap.entries[i], heap.entries[i / 2]) > 0) {
                return false;
            }
        }
        return true;
    };
    for (int round = 0; round < 200; ++round) {
        state = state * 1103515245u + 12345u;
        // About two draws in three push, and an empty heap gets a push in any case, so the heap
        // tends to fill and outgrow its four slots while pops are mixed in.
        if ((state >> 20) % 3 != 0 || heap.count == 0) {
            heap.push({round, 0, static_cast<float>((state >> 8) % 17)});
        } else {
            heap.pop();
        }
        ASSERT_TRUE(heapOrdered()) << "after round " << round;
    }
}

}  // namespace
