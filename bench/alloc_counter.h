// Counts the allocations a piece of code makes, by size, through a replaced global operator new
// that is linked into each benchmark program.
#pragma once

#include <cstddef>
#include <cstdint>

// Sizes seen while counting, with how many allocations had each size.
struct AllocationTally {
    static constexpr int kMaxSizes = 64;
    std::size_t sizes[kMaxSizes];
    std::int64_t counts[kMaxSizes];
    int distinctSizes;
    std::int64_t total;
    std::int64_t uncounted;  // in total, but of a size past the first kMaxSizes distinct ones
};

// Counts every allocation from construction to destruction (or stop()). Not nested, one thread.
class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Ends counting early; the tally stays readable.
    const AllocationTally& stop();
    const AllocationTally& tally() const;
};

// How many allocations of the tally had exactly this size.
std::int64_t allocationsOfSize(const AllocationTally& tally, std::size_t size);

// Allocations whose size is elementSize x base x 2^k for some k >= 0: the arrays of a heap built
// with base slots that grows by doubling.
std::int64_t allocationsOfDoublingArrays(const AllocationTally& tally, std::size_t elementSize,
                                         std::size_t base);
