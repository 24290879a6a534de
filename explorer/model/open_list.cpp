// Replaying the open list: a push for the start and for every parent record, a pop for every
// close record, into the same heap the search uses.
#include "open_list.h"

#include "binary_heap.h"
#include "demo_grid.h"

#include <algorithm>
#include <vector>

namespace explorer {

namespace {

// The order of HeapEntryOrder on the key alone, for an entry that carries its figures too;
// the heap sees only these results, so its slots are the search's.
struct OpenEntryOrder {
    std::int32_t operator()(const OpenEntry& a, const OpenEntry& b) const {
        if (before(a, b)) {
            return 1;
        }
        if (after(a, b)) {
            return -1;
        }
        return 0;
    }
    static bool before(const OpenEntry& a, const OpenEntry& b) { return a.key < b.key; }
    static bool after(const OpenEntry& a, const OpenEntry& b) { return a.key > b.key; }
};

constexpr std::int32_t kOpenListSize = 1024;

}  // namespace

std::vector<OpenEntry> openListAtStep(const Trace& trace, std::int32_t k) {
    const std::int32_t end =
        std::clamp<std::int32_t>(k, 0, static_cast<std::int32_t>(trace.steps.size()));
    BinaryHeap<OpenEntry, OpenEntryOrder> heap(kOpenListSize, OpenEntryOrder{});
    std::vector<bool> closed(trace.setup.cellCount(), false);
    for (std::int32_t i = 0; i < end; ++i) {
        const TraceStep& step = trace.steps[static_cast<std::size_t>(i)];
        const StepRecord& r = step.record;
        if (i == 0) {
            OpenEntry start;
            start.x = r.x;
            start.y = r.y;
            start.start = true;
            heap.push(start);
        } else if (r.kind == StepParent) {
            OpenEntry entry;
            entry.x = r.x;
            entry.y = r.y;
            entry.key = step.key;
            entry.g = step.g;
            heap.push(entry);
        } else if (r.kind == StepClose) {
            heap.pop();
            closed[trace.setup.indexOf(r.x, r.y)] = true;
        }
    }
    std::vector<OpenEntry> entries;
    entries.reserve(static_cast<std::size_t>(heap.count));
    while (heap.count != 0) {
        OpenEntry entry = heap.pop();
        const std::size_t cell = trace.setup.indexOf(entry.x, entry.y);
        entry.stale = closed[cell];
        // Once this one is out, the cell is closed for every later entry of it.
        closed[cell] = true;
        entries.push_back(entry);
    }
    return entries;
}

const OpenEntry* liveEntryOf(const std::vector<OpenEntry>& entries, std::int32_t x,
                             std::int32_t y) {
    for (const OpenEntry& entry : entries) {
        if (!entry.stale && entry.x == x && entry.y == y) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace explorer
