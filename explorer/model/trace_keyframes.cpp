// Moving a step state from block to block by the cells each block touched.
#include "trace_keyframes.h"

#include <algorithm>

namespace explorer {

namespace {

// counts holds one entry more than there are blocks, so keyframes never built give -1 here and
// fail the check in moveStepState.
std::int32_t blockCount(const TraceKeyframes& keyframes) {
    return static_cast<std::int32_t>(keyframes.counts.size()) - 1;
}

void setCounts(StepState& state, const TraceKeyframes::Counts& counts) {
    state.openCount = counts.open;
    state.closedCount = counts.closed;
    state.staleCount = counts.stale;
}

// From the start of block b to its end.
void applyBlock(const TraceKeyframes& keyframes, StepState& state, std::int32_t b) {
    // Entries hold end states, not changes, so one write per touched cell replaces the replay of
    // the block's records. state.step is left for the caller to set.
    const auto at = static_cast<std::size_t>(b);
    for (std::size_t e = keyframes.blockStart[at]; e < keyframes.blockStart[at + 1]; ++e) {
        const TraceKeyframes::Entry& entry = keyframes.entries[e];
        state.cells[static_cast<std::size_t>(entry.cell)] = entry.after;
    }
    setCounts(state, keyframes.counts[at + 1]);
}

// From anywhere in block b (or its end) back to its start.
void undoBlock(const TraceKeyframes& keyframes, StepState& state, std::int32_t b) {
    const auto at = static_cast<std::size_t>(b);
    for (std::size_t e = keyframes.blockStart[at]; e < keyframes.blockStart[at + 1]; ++e) {
        const TraceKeyframes::Entry& entry = keyframes.entries[e];
        // An entry without a predecessor belongs to a cell no earlier block touched, so it goes
        // back to the default state.
        state.cells[static_cast<std::size_t>(entry.cell)] =
            entry.previous < 0 ? CellAtStep{}
                               : keyframes.entries[static_cast<std::size_t>(entry.previous)].after;
    }
    setCounts(state, keyframes.counts[at]);
}

}  // namespace

TraceKeyframes buildTraceKeyframes(const Trace& trace, std::int32_t interval) {
    TraceKeyframes keyframes;
    // At least 1, since the loop below advances by it and moveStepState divides by it.
    keyframes.interval = std::max<std::int32_t>(interval, 1);
    keyframes.cellCount = trace.setup.cellCount();
    const auto records = static_cast<std::int32_t>(trace.steps.size());
    StepState state;
    state.width = trace.setup.width;
    state.cells.assign(keyframes.cellCount, CellAtStep{});
    // Each cell's latest entry, to link to and to see whether this block has it already.
    std::vector<std::int32_t> latest(keyframes.cellCount, -1);
    // The start == 0 case gives an empty trace one empty block. With 150000 records and an
    // interval of 65536 the blocks start at 0, 65536 and 131072.
    for (std::int32_t start = 0; start == 0 || start < records; start += keyframes.interval) {
        const std::size_t first = keyframes.entries.size();
        keyframes.blockStart.push_back(first);
        keyframes.counts.push_back({state.openCount, state.closedCount, state.staleCount});
        const std::int32_t end = std::min(records, start + keyframes.interval);
        for (std::int32_t i = start; i < end; ++i) {
            // The stored record converts to a temporary StepRecord, which this reference keeps
            // alive for the loop body.
            const StepRecord& record = trace.steps[static_cast<std::size_t>(i)].record;
            const std::size_t cell = trace.setup.indexOf(record.x, record.y);
            // An index below first is from an earlier block: with first at 10, a latest of 7 gets
            // a new entry linked to 7, while 12 is already this block's own.
            if (latest[cell] < 0 || static_cast<std::size_t>(latest[cell]) < first) {
                TraceKeyframes::Entry entry;
                entry.cell = static_cast<std::int32_t>(cell);
                entry.previous = latest[cell];
                latest[cell] = static_cast<std::int32_t>(keyframes.entries.size());
                keyframes.entries.push_back(entry);
            }
        }
        // The end states can be copied only after the whole block is replayed. Only each record's
        // own cell was gathered, so this relies on a step changing no other cell.
        advanceStepState(trace, state, end);
        for (std::size_t e = first; e < keyframes.entries.size(); ++e) {
            keyframes.entries[e].after =
                state.cells[static_cast<std::size_t>(keyframes.entries[e].cell)];
        }
    }
    // Closing elements, so that index b + 1 is valid for the last block too.
    keyframes.blockStart.push_back(keyframes.entries.size());
    keyframes.counts.push_back({state.openCount, state.closedCount, state.staleCount});
    keyframes.entries.shrink_to_fit();
    return keyframes;
}

void moveStepState(const Trace& trace, const TraceKeyframes& keyframes, StepState& state,
                   std::int32_t k) {
    const auto records = static_cast<std::int32_t>(trace.steps.size());
    const std::int32_t held = std::clamp<std::int32_t>(k, 0, records);
    // Compares sizes only, not contents. The product is taken in 64 bits because blocks times
    // interval can pass the 32-bit range.
    const bool fits =
        keyframes.cellCount == trace.setup.cellCount() && blockCount(keyframes) >= 1 &&
        static_cast<std::int64_t>(blockCount(keyframes)) * keyframes.interval >= records;
    if (!fits) {
        moveStepState(trace, state, held);
        return;
    }
    if (state.cells.size() != trace.setup.cellCount()) {
        state = StepState{};
        state.width = trace.setup.width;
        state.cells.assign(trace.setup.cellCount(), CellAtStep{});
    }
    // When held is the record count and an exact multiple of the interval, this is one past the
    // last block.
    const std::int32_t target = held / keyframes.interval;
    std::int32_t block = state.step / keyframes.interval;
    if (held < state.step || block < target) {
        // To the start of the target's block, a block's touched cells at a time.
        if (held < state.step) {
            // The target's block is undone too: from step 140000 to 70000 at interval 65536,
            // blocks 2 and 1 are undone, then 4464 records are replayed from 65536.
            for (; block >= target; --block) {
                if (block < blockCount(keyframes)) {
                    undoBlock(keyframes, state, block);
                }
            }
        } else {
            // The first block may be entered midway, as every cell it touches is overwritten with
            // its end state.
            for (; block < target; ++block) {
                applyBlock(keyframes, state, block);
            }
        }
        state.step = target * keyframes.interval;
    }
    // Fewer than interval records remain from here, whichever way the state came.
    advanceStepState(trace, state, held);
}

}  // namespace explorer
