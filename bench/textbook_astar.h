// The textbook A* the route planner is measured against: std::priority_queue with lazy
// deletion, search state in arrays of its own that are kept between calls, the neighbours in
// the planner's order. Cost is the type its path costs are stored and ordered in: double as
// the textbook has it, or float, the planner's 32-bit storage, which makes it push and pop what
// the planner does. Informed false leaves the heuristic out: the textbook Dijkstra.
#pragma once

#include "bench_grids.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

class Grid;

template <typename Cost, bool Informed = true>
class BasicTextbookAStar {
public:
    // Cost of the cheapest path from the start to the goal over the grid's eight-neighbour
    // moves as it stored it, or a negative value when the goal cannot be reached.
    double search(const Grid& grid, const Query& query);
    // The same search, writing its open list's traffic into trace: each push as its key, each
    // pop as -1 (keys are never negative on grids of positive weights).
    double searchRecording(const Grid& grid, const Query& query, std::vector<float>* trace);
    // The steps of the last search's path to the goal added up again in double, and their
    // number; -1 and 0 when it did not reach the goal.
    double pathCostInDouble(const Grid& grid, const Query& query, std::int64_t* steps) const;
    // The last search's parent links, by cell number (-1 for none), for a check of its path.
    const std::vector<std::int32_t>& parents() const { return parent_; }
    // Cells expanded by the last search, the goal included.
    std::int64_t expanded() const { return expanded_; }
    // Entries pushed onto and popped off its open list by the last search.
    std::int64_t pushes() const { return pushes_; }
    std::int64_t pops() const { return pops_; }

private:
    template <bool Record>
    double run(const Grid& grid, const Query& query, std::vector<float>* trace);

    struct OpenEntry {
        Cost estimate;
        std::int32_t cell;
        bool operator>(const OpenEntry& other) const { return estimate > other.estimate; }
    };
    // A priority queue that can be emptied and keep its storage.
    struct OpenList
        : std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> {
        void clear() { this->c.clear(); }
    };

    std::vector<Cost> cost_;
    std::vector<std::uint8_t> closed_;
    std::vector<std::int32_t> parent_;
    OpenList open_;
    std::int64_t expanded_ = 0;
    std::int64_t pushes_ = 0;
    std::int64_t pops_ = 0;
};

using TextbookAStar = BasicTextbookAStar<double>;
using TextbookAStarFloat = BasicTextbookAStar<float>;
using TextbookDijkstraFloat = BasicTextbookAStar<float, false>;

extern template class BasicTextbookAStar<double, true>;
extern template class BasicTextbookAStar<float, true>;
extern template class BasicTextbookAStar<float, false>;
