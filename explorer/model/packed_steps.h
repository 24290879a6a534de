// A search's records packed four bytes each while it runs: the cell's number, the kind, and for
// a parent step the direction from the parent. A grid of 2048 x 2048 numbers its cells in 22
// bits, so a record of its largest search takes a fifth of the room of a StepRecord.
#pragma once

#include "grid.h"
#include "step_record.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace explorer {

class PackedSteps {
public:
    explicit PackedSteps(std::int32_t width) : width_(width) {}

    // The engine's log: takes each record as the search gives it.
    void operator()(const StepRecord& record) {
        std::uint32_t direction = 0;
        if (record.kind == StepParent) {
            direction = static_cast<std::uint32_t>(directionOf(record));
        }
        const auto cell = static_cast<std::uint32_t>(record.x + record.y * width_);
        assert(cell < (1u << kCellBits) && "a grid of at most 2048 x 2048 cells");
        packed_.push_back(cell | direction << kCellBits |
                          static_cast<std::uint32_t>(record.kind) << (kCellBits + 3));
    }

    std::size_t size() const { return packed_.size(); }

    // The record as the search gave it: open and close records with parent (-1, -1).
    StepRecord at(std::size_t i) const {
        const std::uint32_t word = packed_[i];
        const auto cell = static_cast<std::int32_t>(word & ((1u << kCellBits) - 1));
        const auto kind = static_cast<std::int32_t>(word >> (kCellBits + 3));
        StepRecord record{kind, cell % width_, cell / width_, -1, -1};
        if (kind == StepParent) {
            const NeighbourOffset step = kNeighbourOffsets[(word >> kCellBits) & 7u];
            record.parentX = record.x - step.dx;
            record.parentY = record.y - step.dy;
        }
        return record;
    }

private:
    static constexpr int kCellBits = 22;

    static int directionOf(const StepRecord& record) {
        for (int d = 0; d < kDirectionCount; ++d) {
            if (record.parentX + kNeighbourOffsets[d].dx == record.x &&
                record.parentY + kNeighbourOffsets[d].dy == record.y) {
                return d;
            }
        }
        assert(false && "the search links neighbours only");
        return 0;
    }

    std::int32_t width_;
    std::vector<std::uint32_t> packed_;
};

}  // namespace explorer
