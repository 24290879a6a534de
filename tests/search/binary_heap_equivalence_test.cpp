// The heap with its order inlined against the heap that calls the comparator through a
// pointer, and both against the heap's algorithm written out plainly: over millions of random
// pushes and pops with ties, NaN, signed zeros and infinities, every pop and every comparator
// call must be the same.
#include "binary_heap.h"
#include "heap_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// The heap as its steps read, one loop each, a right child tested for at every level.
// Kept deliberately plain: it is what the heap must keep doing.
template <typename Compare>
class PlainHeap {
public:
    explicit PlainHeap(Compare order) : slots(1), compare(order) {}

    void push(HeapEntry element) {
        slots.push_back(element);
        std::int32_t i = count();
        const HeapEntry moving = slots[static_cast<std::size_t>(i)];
        std::int32_t parent = i / 2;
        while (parent > 0 && compare(moving, at(parent)) > 0) {
            at(i) = at(parent);
            i = parent;
            parent = i / 2;
        }
        at(i) = moving;
    }

    HeapEntry pop() {
        const HeapEntry top = at(1);
        at(1) = at(count());
        const std::int32_t end = count();
        std::int32_t i = 1;
        const HeapEntry moving = at(i);
        std::int32_t child = 2 * i;
        while (child < end) {
            if (child < end - 1 && compare(at(child), at(child + 1)) < 0) {
                ++child;
            }
            if (compare(moving, at(child)) >= 0) {
                break;
            }
            at(i) = at(child);
            i = child;
            child = 2 * i;
        }
        at(i) = moving;
        slots.pop_back();
        return top;
    }

    std::int32_t count() const { return static_cast<std::int32_t>(slots.size()) - 1; }

private:
    HeapEntry& at(std::int32_t slot) { return slots[static_cast<std::size_t>(slot)]; }

    std::vector<HeapEntry> slots;
    Compare compare;
};

// compareHeapEntries that also writes down which two keys it was given, in call order.
struct RecordingOrder {
    std::vector<std::pair<std::uint32_t, std::uint32_t>>* calls;
    std::int32_t operator()(HeapEntry a, HeapEntry b) const {
        calls->emplace_back(bits(a.key), bits(b.key));
        return compareHeapEntries(a, b);
    }
    static std::uint32_t bits(float key) {
        std::uint32_t b = 0;
        std::memcpy(&b, &key, sizeof b);
        return b;
    }
};

bool sameEntry(const HeapEntry& a, const HeapEntry& b) {
    return a.x == b.x && a.y == b.y && RecordingOrder::bits(a.key) == RecordingOrder::bits(b.key);
}

// Keys that stress the comparator: few distinct values (many ties), both zeros, both
// infinities, NaN, and ordinary keys spread wide.
float drawKey(std::mt19937& random) {
    static const float kSpecial[] = {0.0f,
                                     -0.0f,
                                     1.0f,
                                     1.0f,
                                     2.5f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
    const std::uint32_t pick = random() % 16;
    if (pick < 8) {
        return kSpecial[pick];
    }
    return static_cast<float>(random() % 1000) * 0.25f;
}

TEST(BinaryHeapEquivalence, InlinedOrderAgreesWithTheComparatorOnEveryPairOfSpecialKeys) {
    const float keys[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    for (float a : keys) {
        for (float b : keys) {
            const HeapEntry ea{1, 2, a};
            const HeapEntry eb{3, 4, b};
            const std::int32_t expected = compareHeapEntries(ea, eb);
            EXPECT_EQ(HeapEntryOrder{}(ea, eb), expected) << a << " vs " << b;
            EXPECT_EQ(HeapEntryOrder::before(ea, eb), expected > 0) << a << " vs " << b;
            EXPECT_EQ(HeapEntryOrder::after(ea, eb), expected < 0) << a << " vs " << b;
        }
    }
}

struct OperationRun {
    const char* name;
    std::uint32_t seed;
    int operations;
    int pushShareOfEight;  // pushes per eight operations while the heap is not empty
    int size;              // the heap's constructed size
};

TEST(BinaryHeapEquivalence, InlinedOrderAndFunctionPointerPopTheSameAsThePlainAlgorithm) {
    const OperationRun runs[] = {
        {"growing, small start", 1u, 1'000'000, 5, 2},
        {"balanced, searches' size", 2u, 1'000'000, 4, 1024},
        {"mostly pops", 3u, 300'000, 3, 1024},
    };
    for (const OperationRun& run : runs) {
        std::mt19937 random(run.seed);
        BinaryHeap<HeapEntry> byPointer(run.size, compareHeapEntries);
        BinaryHeap<HeapEntry, HeapEntryOrder> inlined(run.size, HeapEntryOrder{});
        PlainHeap<decltype(&compareHeapEntries)> plain(compareHeapEntries);
        for (int op = 0; op < run.operations; ++op) {
            const bool push =
                plain.count() == 0 || static_cast<int>(random() % 8) < run.pushShareOfEight;
            if (push) {
                const HeapEntry entry{op, static_cast<std::int32_t>(random() % 7), drawKey(random)};
                byPointer.push(entry);
                inlined.push(entry);
                plain.push(entry);
                continue;
            }
            const HeapEntry expected = plain.pop();
            const HeapEntry fromPointer = byPointer.pop();
            const HeapEntry fromInlined = inlined.pop();
            ASSERT_TRUE(sameEntry(fromPointer, expected)) << run.name << ", operation " << op;
            ASSERT_TRUE(sameEntry(fromInlined, expected)) << run.name << ", operation " << op;
        }
        ASSERT_EQ(byPointer.count, plain.count()) << run.name;
        ASSERT_EQ(inlined.count, plain.count()) << run.name;
        for (std::int32_t slot = 1; slot <= plain.count(); ++slot) {
            ASSERT_TRUE(sameEntry(byPointer.entries[slot], inlined.entries[slot]))
                << run.name << ", slot " << slot;
        }
    }
}

TEST(BinaryHeapEquivalence, CallsItsComparatorWithTheSameArgumentsInTheSameOrder) {
    // The second run grows the heap past the size where the sift starts guessing the child.
    const OperationRun runs[] = {
        {"balanced, small start", 4u, 200'000, 4, 4},
        {"growing past 2^17 entries", 5u, 400'000, 6, 1024},
    };
    for (const OperationRun& run : runs) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> heapCalls;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> plainCalls;
        std::mt19937 random(run.seed);
        BinaryHeap<HeapEntry, RecordingOrder> heap(run.size, RecordingOrder{&heapCalls});
        PlainHeap<RecordingOrder> plain(RecordingOrder{&plainCalls});
        std::int32_t largest = 0;
        for (int op = 0; op < run.operations; ++op) {
            const bool push =
                plain.count() == 0 || static_cast<int>(random() % 8) < run.pushShareOfEight;
            if (push) {
                const HeapEntry entry{op, 0, drawKey(random)};
                heap.push(entry);
                plain.push(entry);
            } else {
                heap.pop();
                plain.pop();
            }
            ASSERT_EQ(heapCalls, plainCalls) << run.name << ", operation " << op;
            heapCalls.clear();
            plainCalls.clear();
            largest = std::max(largest, heap.count);
        }
        if (run.pushShareOfEight > 4) {
            EXPECT_GT(largest, 1 << 17) << run.name;
        }
    }
}

}  // namespace
