// The textbook A* the route planner is measured against: std::priority_queue with lazy
// deletion, costs in double, search state in arrays of its own that are kept between calls.
#pragma once

#include "bench_grids.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

class Grid;

class TextbookAStar {
public:
    // Cost of the cheapest path from the start to the goal over the grid's eight-neighbour
    // moves, or a negative value when the goal cannot be reached.
    double search(const Grid& grid, const Query& query);
    // Cells expanded by the last search, the goal included.
    std::int64_t expanded() const { return expanded_; }
    // Entries pushed onto and popped off its open list by the last search.
    std::int64_t pushes() const { return pushes_; }
    std::int64_t pops() const { return pops_; }

private:
    struct OpenEntry {
        double estimate;
        std::int32_t cell;
        bool operator>(const OpenEntry& other) const { return estimate > other.estimate; }
    };
    // A priority queue that can be emptied and keep its storage.
    struct OpenList
        : std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> {
        void clear() { c.clear(); }
    };

    std::vector<double> cost_;
    std::vector<std::uint8_t> closed_;
    std::vector<std::int32_t> parent_;
    OpenList open_;
    std::int64_t expanded_ = 0;
    std::int64_t pushes_ = 0;
    std::int64_t pops_ = 0;
};
