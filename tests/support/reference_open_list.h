// An open list of cells by key for the tests that hold a search against a plain reference of
// it: a one-based binary heap with hole-moving sifts, written from the heap's rules with an
// order of its own, so that a wrong order of equal keys in the product's heap shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference {

struct OpenEntry {
    std::int32_t x;
    std::int32_t y;
    float key;
};

class OpenList {
public:
    OpenList() : slots(1) {}

    std::int32_t count() const { return static_cast<std::int32_t>(slots.size()) - 1; }
    const OpenEntry& slot(std::int32_t i) const { return slots[static_cast<std::size_t>(i)]; }

    // Keeps nothing: a cleared heap's old slots lie beyond its count and are never read.
    void clear() { slots.resize(1); }

    // Into the last slot, then up past every parent whose key is strictly greater: an entry
    // stops below a parent of equal key.
    void push(const OpenEntry& entry) {
        slots.push_back(entry);
        std::int32_t i = count();
        std::int32_t parent = i / 2;
        while (parent > 0 && entry.key < at(parent).key) {
            at(i) = at(parent);
            i = parent;
            parent = i / 2;
        }
        at(i) = entry;
    }

    // The top; the last entry moves to slot 1 and sinks over slots 1 to count - 1 (the last
    // slot, whose entry is the one sinking, lies outside), before the count drops. Of two
    // children the right is taken only when the left's key is strictly greater, and the entry
    // sinks only below a child whose key is strictly smaller. NaN keys are greater and smaller
    // than nothing, so they tie with everything.
    OpenEntry pop() {
        const OpenEntry top = at(1);
        const std::int32_t end = count();
        const OpenEntry sinking = at(end);
        std::int32_t i = 1;
        std::int32_t child = 2;
        while (child < end) {
            if (child + 1 < end && at(child).key > at(child + 1).key) {
                ++child;
            }
            if (!(sinking.key > at(child).key)) {
                break;
            }
            at(i) = at(child);
            i = child;
            child = 2 * i;
        }
        at(i) = sinking;
        slots.pop_back();
        return top;
    }

private:
    OpenEntry& at(std::int32_t i) { return slots[static_cast<std::size_t>(i)]; }

    std::vector<OpenEntry> slots;  // slot 0 never holds an entry
};

}  // namespace reference
