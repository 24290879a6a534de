// The one best-first search of the demos and the explorer, with its key and its move rules as
// parameters: the demos pass their key function and the demos' rules, the explorer a key
// chosen at run time and the rules its learner picked. Same heap, same tie rule, same log.
#pragma once

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "move_rules.h"
#include "neighbourhood_prefetch.h"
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

// Which of the eight neighbours of (x, y) the search may enter, one bit a direction: walkable
// means exactly 1 (any other byte is a wall), closed cells are never updated, and a diagonal
// step must pass the rule. It is gathered without a branch a neighbour, since in a maze most
// neighbours are walls and such a branch would be guessed wrong at random; the routes are then
// offered in the order of the directions, so the search does exactly what a test of one
// neighbour at a time would. Under the demos' rule the cells beside a diagonal step are never
// looked at, so a diagonal between two walls is taken.
inline std::uint32_t enterableNeighbours(const Grid& grid, const Cell* cell,
                                         const NeighbourSteps& steps, std::int32_t x,
                                         std::int32_t y, int directions, DiagonalRule diagonals) {
    // Away from the edges every neighbour exists; only border cells test each one.
    const bool inside = grid.containsNeighbours(x, y);
    std::uint32_t enterable = 0;
    std::uint32_t walkable = 0;
    for (int d = 0; d < directions; ++d) {
        if (!inside && !grid.contains(x + kNeighbourOffsets[d].dx, y + kNeighbourOffsets[d].dy)) {
            continue;
        }
        const Cell& neighbour = cell[steps.step[d]];
        const bool ground = neighbour.walkable == 1;
        walkable |= static_cast<std::uint32_t>(ground) << d;
        enterable |= static_cast<std::uint32_t>(ground & (neighbour.closed == 0)) << d;
    }
    if (diagonals == DiagonalRule::Always || diagonals == DiagonalRule::Never) {
        return enterable;
    }
    // The cells beside each diagonal, (x + dx, y) and (x, y + dy), are orthogonal neighbours:
    // right and above for the first diagonal, right and below, left and below, left and above.
    const std::uint32_t right = (walkable >> 1) & 1u;
    const std::uint32_t left = (walkable >> 3) & 1u;
    const std::uint32_t above = walkable & 1u;
    const std::uint32_t below = (walkable >> 2) & 1u;
    const std::uint32_t across = (right << 4) | (right << 5) | (left << 6) | (left << 7);
    const std::uint32_t along = (above << 4) | (below << 5) | (below << 6) | (above << 7);
    const std::uint32_t diagonalsAllowed =
        diagonals == DiagonalRule::OneOpen ? (across | along) : (across & along);
    return enterable & (diagonalsAllowed | 0x0Fu);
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

using OpenList = BinaryHeap<HeapEntry, HeapEntryOrder>;

// Searches grid from the start to the goal in the order of key(x, y, goalX, goalY, d, newCost),
// stepping as rules allow, on a grid whose search state is clear (as resetSearchState leaves
// it) with the caller's open list, which is emptied first: a caller that runs many searches
// keeps one of each and clears only what a search touched. Leaves closed, pathCost and the
// parent links in the cells; log(record) takes a record of every step in turn. The start must
// lie inside the grid; the goal is only compared with cells, so a goal outside it makes the
// search close everything reachable.
template <typename Key, typename Log>
void searchClearedGrid(Grid& grid, OpenList& openList, std::int32_t startX, std::int32_t startY,
                       std::int32_t goalX, std::int32_t goalY, const Key& key,
                       const MoveRules& rules, Log& log) {
    using engine_detail::logStep;
    assert(grid.contains(startX, startY) && "the start must lie inside the grid");

    openList.clear();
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
        // The next entry's cell and neighbours, read once this expansion is done; on a large
        // grid they are far away in memory.
        if (openList.count != 0) {
            prefetchNeighbourhood(cells, width, openList.entries[1].x, openList.entries[1].y);
        }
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

        // Only neighbours are tested for walkable: a start painted as a wall is still expanded.
        for (std::uint32_t enterable = engine_detail::enterableNeighbours(
                 grid, &current, steps, x, y, directions, rules.diagonals);
             enterable != 0; enterable &= enterable - 1) {
            const int d = __builtin_ctz(enterable);
            Cell& neighbour = cells[index + steps.step[d]];
            engine_detail::offerRoute(
                openList, neighbour, x, y, x + kNeighbourOffsets[d].dx, y + kNeighbourOffsets[d].dy,
                d, costOfMove(rules, current, neighbour, d), key, goalX, goalY, log);
        }
    }
}

// The same search on any grid, with an open list of its own: the grid's search state is
// cleared first, and the records go to log.
template <typename Key, typename Log>
void searchGridLogged(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                      std::int32_t goalY, const Key& key, const MoveRules& rules, Log& log) {
    OpenList openList(engine_detail::kOpenListSize, HeapEntryOrder{});
    resetSearchState(grid);
    searchClearedGrid(grid, openList, startX, startY, goalX, goalY, key, rules, log);
}

// The same search with its records appended to stepLog.
template <typename Key>
void searchGridWith(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                    std::int32_t goalY, const Key& key, const MoveRules& rules) {
    StepLogAppender appender;
    searchGridLogged(grid, startX, startY, goalX, goalY, key, rules, appender);
}

}  // namespace search
