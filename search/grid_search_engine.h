// The one best-first search of the demos and the explorer, with its key and its move rules as
// parameters: the demos pass their key function and the demos' rules, the explorer a key
// chosen at run time and the rules its learner picked. Same heap, same tie rule, same log.
#pragma once

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "move_rules.h"
#include "step_log.h"

#include <cassert>
#include <cstdint>

namespace search {

namespace engine_detail {

constexpr std::int32_t kOpenListSize = 1024;

// Open and close records carry no parent; -1 keeps their fields defined.
template <typename Log>
void logStep(Log& log, StepKind kind, std::int32_t x, std::int32_t y, std::int32_t parentX = -1,
             std::int32_t parentY = -1) {
    log(StepRecord{kind, x, y, parentX, parentY});
}

// Whether the search may enter the neighbour in direction d: walkable means exactly 1 (any
// other byte is a wall), closed cells are never updated, and a diagonal step must pass the
// rule. Under the demos' rule the cells beside a diagonal step are never looked at, so a
// diagonal between two walls is taken.
inline bool mayEnter(const Grid& grid, const Cell& neighbour, std::int32_t x, std::int32_t y, int d,
                     DiagonalRule diagonals) {
    if (neighbour.walkable != 1 || neighbour.closed != 0) {
        return false;
    }
    return d < kFirstDiagonal || diagonalAllowed(grid, x, y, d, diagonals);
}

// A route to (nx, ny) through (x, y) of cost newCost: taken on a first reach, or when it
// compares below the stored cost, with an entry pushed and its records logged.
template <typename Key, typename Heap, typename Log>
void offerRoute(Heap& openList, Cell& neighbour, std::int32_t x, std::int32_t y, std::int32_t nx,
                std::int32_t ny, int d, double newCost, const Key& key, std::int32_t goalX,
                std::int32_t goalY, Log& log) {
    const bool firstReach = neighbour.parentX == -1;
    // The stored cost may have been rounded up, so a later route of the same exact cost can
    // win here and take over the link; that is intended.
    if (!firstReach && !(newCost < static_cast<double>(neighbour.pathCost))) {
        return;
    }
    neighbour.parentX = x;
    neighbour.parentY = y;
    neighbour.pathCost = static_cast<float>(newCost);
    // No decrease-key: on a cheaper route the older entry stays and comes out later as stale.
    openList.push(HeapEntry{nx, ny, key(x, y, goalX, goalY, d, neighbour.pathCost)});
    if (firstReach) {
        logStep(log, StepOpen, nx, ny);
    }
    logStep(log, StepParent, nx, ny, x, y);
}

}  // namespace engine_detail

// Where the demos' search puts its records: the tail of stepLog, for the playback.
struct StepLogAppender {
    void operator()(const StepRecord& record) const { stepLog.pushBack(record); }
};

// Searches grid from the start to the goal in the order of key(x, y, goalX, goalY, d, newCost),
// stepping as rules allow. Leaves closed, pathCost and the parent links in the cells and
// appends a record of every step to stepLog. The start must lie inside the grid; the goal is
// only compared with cells, so a goal outside it makes the search close everything reachable.
// log(record) takes each record in turn; a large search gives it to a log of its own instead
// of the list's one allocation a record.
template <typename Key, typename Log>
void searchGridLogged(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                      std::int32_t goalY, const Key& key, const MoveRules& rules, Log& log) {
    using engine_detail::logStep;
    assert(grid.contains(startX, startY) && "the start must lie inside the grid");

    BinaryHeap<HeapEntry, HeapEntryOrder> openList(engine_detail::kOpenListSize, HeapEntryOrder{});
    resetSearchState(grid);

    // The start is the only entry when it is taken, so its key never matters.
    openList.push(HeapEntry{startX, startY, 0.0f});
    logStep(log, StepOpen, startX, startY);

    Cell* const cells = grid.cells;
    const std::int32_t width = grid.width;
    const NeighbourSteps steps(width);
    const int directions =
        rules.diagonals == DiagonalRule::Never ? kFirstDiagonal : kDirectionCount;
    while (openList.count != 0) {
        const HeapEntry entry = openList.pop();
        const std::int32_t x = entry.x;
        const std::int32_t y = entry.y;
        // Every entry taken is logged, stale ones too: the playback shows each pop.
        logStep(log, StepClose, x, y);

        const std::ptrdiff_t index =
            static_cast<std::ptrdiff_t>(x) + static_cast<std::ptrdiff_t>(y) * width;
        Cell& current = cells[index];
        if (current.closed != 0) {
            // An older entry of a cell that a cheaper route already pushed and expanded.
            continue;
        }
        current.closed = 1;
        // The goal is closed but not expanded; what is left on the open list is dropped.
        if (x == goalX && y == goalY) {
            break;
        }

        // Away from the edges every neighbour exists; only border cells test each one.
        const bool inside = grid.containsNeighbours(x, y);
        // Only neighbours are tested for walkable: a start painted as a wall is still expanded.
        for (std::int32_t d = 0; d < directions; ++d) {
            const std::int32_t nx = x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = y + kNeighbourOffsets[d].dy;
            if (!inside && !grid.contains(nx, ny)) {
                continue;
            }
            Cell& neighbour = cells[index + steps.step[d]];
            if (engine_detail::mayEnter(grid, neighbour, x, y, d, rules.diagonals)) {
                engine_detail::offerRoute(openList, neighbour, x, y, nx, ny, d,
                                          costOfMove(rules, current, neighbour, d), key, goalX,
                                          goalY, log);
            }
        }
    }
}

// The same search with its records appended to stepLog.
template <typename Key>
void searchGridWith(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                    std::int32_t goalY, const Key& key, const MoveRules& rules) {
    StepLogAppender appender;
    searchGridLogged(grid, startX, startY, goalX, goalY, key, rules, appender);
}

}  // namespace search
