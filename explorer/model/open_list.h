// The open list as the search held it after the first k records, in the order its heap would
// pop the entries: the heap itself replayed, with its own comparisons and tie rule.
#pragma once

#include "trace.h"

#include <cstdint>
#include <vector>

namespace explorer {

struct OpenEntry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    float key = 0.0f;
    float g = 0.0f;      // the cost it was pushed with
    bool start = false;  // the start's entry, whose key plays no part
    // It will be skipped when it comes out: its cell is closed already, or an entry of the
    // same cell comes out before it.
    bool stale = false;
};

// k is held to 0 ... the number of records.
std::vector<OpenEntry> openListAtStep(const Trace& trace, std::int32_t k);

// The entry of cell (x, y) that will come out and not be skipped, or null when the cell has
// none: it is not on the open list, or only as stale entries of a closed cell.
const OpenEntry* liveEntryOf(const std::vector<OpenEntry>& entries, std::int32_t x, std::int32_t y);

}  // namespace explorer
