// Keyframes of a trace's cell states, so that stepping to any record costs at most one block
// of records plus the cells the blocks crossed touched, not a replay from the first record.
#pragma once

#include "step_state.h"
#include "trace.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace explorer {

// Records a block; about 3 ms of replay at most.
constexpr std::int32_t kKeyframeInterval = 65536;

// The records are cut into blocks of `interval`. For each block, every cell its records touch
// is kept once with its state at the block's end, linked to the same cell's entry in an
// earlier block (whose state is then this cell's state at this block's start).
struct TraceKeyframes {
    struct Entry {
        std::int32_t cell = 0;
        std::int32_t previous = -1;  // the cell's entry in an earlier block, or none
        CellAtStep after;
    };
    struct Counts {
        std::int32_t open = 0;
        std::int32_t closed = 0;
        std::int32_t stale = 0;
    };
    std::int32_t interval = kKeyframeInterval;
    std::size_t cellCount = 0;
    std::vector<Entry> entries;
    std::vector<std::size_t> blockStart;  // first entry of each block, then the entries' end
    std::vector<Counts> counts;           // at the start of each block, then at the last record
};

TraceKeyframes buildTraceKeyframes(const Trace& trace, std::int32_t interval = kKeyframeInterval);

// As moveStepState, through keyframes built for this trace: the same state at every step.
void moveStepState(const Trace& trace, const TraceKeyframes& keyframes, StepState& state,
                   std::int32_t k);

}  // namespace explorer
