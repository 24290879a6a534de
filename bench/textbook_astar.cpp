// A* in its textbook form, written independently of the route planner.
#include "textbook_astar.h"

#include "grid.h"
#include "heuristics.h"

#include <limits>

// The null trace is never dereferenced, as every use of it in run is compiled out when Record is
// false.
template <typename Cost, bool Informed>
double BasicTextbookAStar<Cost, Informed>::search(const Grid& grid, const Query& query) {
    return run<false>(grid, query, nullptr);
}

// Values are appended to trace without clearing it first, so a reused vector still holds the
// earlier search's traffic.
template <typename Cost, bool Informed>
double BasicTextbookAStar<Cost, Informed>::searchRecording(const Grid& grid, const Query& query,
                                                           std::vector<float>* trace) {
    return run<true>(grid, query, trace);
}

// A cheaper route to a cell pushes a second entry instead of changing the first; the outdated one
// stays in open_ until it surfaces and closed_ rejects it.
template <typename Cost, bool Informed>
template <bool Record>
double BasicTextbookAStar<Cost, Informed>::run(const Grid& grid, const Query& query,
                                               std::vector<float>* trace) {
    const std::size_t cells = static_cast<std::size_t>(grid.width) * grid.height;
    // Infinity makes the first route to reach a cell count as an improvement; assign also wipes
    // the previous search's state.
    cost_.assign(cells, std::numeric_limits<Cost>::infinity());
    closed_.assign(cells, 0);
    parent_.assign(cells, -1);
    open_.clear();
    expanded_ = 0;
    // Counts the start's entry, which is pushed outside the loop.
    pushes_ = 1;
    pops_ = 0;

    const std::int32_t start = query.startX + query.startY * grid.width;
    const std::int32_t goal = query.goalX + query.goalY * grid.width;
    cost_[start] = 0;
    open_.push({0, start});
    if constexpr (Record) {
        trace->push_back(0.0f);
    }
    while (!open_.empty()) {
        const std::int32_t current = open_.top().cell;
        open_.pop();
        ++pops_;
        // Recorded ahead of the closed check, so that discarded entries appear in the trace and
        // match pops_.
        if constexpr (Record) {
            trace->push_back(-1.0f);
        }
        if (closed_[current]) {
            continue;
        }
        closed_[current] = 1;
        ++expanded_;
        // The goal ends the search when popped, not when first pushed, since a cheaper route to it
        // may still be waiting in open_.
        if (current == goal) {
            return static_cast<double>(cost_[current]);
        }
        const std::int32_t x = current % grid.width;
        const std::int32_t y = current / grid.width;
        for (int d = 0; d < kDirectionCount; ++d) {
            const std::int32_t nx = x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = y + kNeighbourOffsets[d].dy;
            if (!grid.contains(nx, ny)) {
                continue;
            }
            const std::int32_t next = nx + ny * grid.width;
            const Cell& cell = grid.cells[next];
            if (cell.walkable != 1 || closed_[next]) {
                continue;
            }
            // Added in double, as the planner adds; stored and compared in Cost.
            const double newCost = static_cast<double>(cell.terrainCost) * kStepCosts[d] +
                                   static_cast<double>(cost_[current]);
            // In float, a cost rounded up on storing lets an equal route through again: 0.1 is
            // stored as about 0.1000000015, and a second 0.1 is less than that.
            if (newCost < static_cast<double>(cost_[next])) {
                const Cost stored = static_cast<Cost>(newCost);
                cost_[next] = stored;
                parent_[next] = current;
                // Without a heuristic the search is Dijkstra's: ordered by the cost so far.
                const double toGoal =
                    Informed ? euclideanDistance(nx, ny, query.goalX, query.goalY) : 0.0;
                const Cost estimate = static_cast<Cost>(static_cast<double>(stored) + toGoal);
                open_.push({estimate, next});
                ++pushes_;
                if constexpr (Record) {
                    trace->push_back(static_cast<float>(estimate));
                }
            }
        }
    }
    return -1.0;
}

// Reads the parent links of the last search, so grid and query must be the ones it ran on.
template <typename Cost, bool Informed>
double BasicTextbookAStar<Cost, Informed>::pathCostInDouble(const Grid& grid, const Query& query,
                                                            std::int64_t* steps) const {
    *steps = 0;
    std::int32_t cell = query.goalX + query.goalY * grid.width;
    const std::int32_t start = query.startX + query.startY * grid.width;
    // The start has no parent either, so a goal equal to the start is let through and costs 0 in 0
    // steps.
    if (cell != start && parent_[static_cast<std::size_t>(cell)] == -1) {
        return -1.0;
    }
    double sum = 0.0;
    // Bounds the walk should the links ever form a loop.
    const std::int64_t limit = static_cast<std::int64_t>(grid.width) * grid.height;
    while (cell != start && *steps <= limit) {
        const std::int32_t parent = parent_[static_cast<std::size_t>(cell)];
        // A diagonal step changes both column and row: at width 32, cell 33 with parent 0 is
        // diagonal, with parent 1 straight.
        const bool diagonal =
            parent % grid.width != cell % grid.width && parent / grid.width != cell / grid.width;
        sum += static_cast<double>(grid.cells[cell].terrainCost) *
               (diagonal ? kStepCosts[4] : kStepCosts[0]);
        cell = parent;
        ++*steps;
    }
    return sum;
}

// The member templates are defined in this source file, so another Cost and Informed pairing needs
// its own line here to link.
template class BasicTextbookAStar<double, true>;
template class BasicTextbookAStar<float, true>;
template class BasicTextbookAStar<float, false>;
