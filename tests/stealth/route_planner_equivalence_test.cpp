// The planner against a plain reference of its loop, with an open list, moves and distance of
// its own (the heap's rules, the step factors and the distance written out in the tests'
// support), on many random and damaged maps: every byte of every cell, the entries left on the
// open list and the route must be the same.
#include "route_planner.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "random_grid.h"
#include "reference_moves.h"
#include "reference_open_list.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

using random_grid::Damage;

// Every cell unexpanded, at no cost and unlinked; the open marks, walls and terrain stay.
void referenceReset(Grid& grid) {
    // The open mark, walkable and terrainCost are left alone on purpose of the byte comparison:
    // whatever a damaged map holds there must come out unchanged from both planners. A parentX of
    // -1 then means "not reached yet" to the search.
    for (std::int32_t i = 0; i < grid.width * grid.height; ++i) {
        Cell& cell = grid.cells[i];
        cell.closed = 0;
        cell.pathCost = 0.0f;
        cell.parentX = -1;
        cell.parentY = -1;
    }
}

// Both coordinates are tested before an index is formed; x = width with y = 0 would otherwise name
// the first cell of row 1.
bool onGrid(const Grid& grid, std::int32_t x, std::int32_t y) {
    return x >= 0 && x < grid.width && y >= 0 && y < grid.height;
}

// The planner as its steps read; its open list is left for the comparison of what stays on it.
void referencePlan(Grid& grid, reference::OpenList& open, std::int32_t startX, std::int32_t startY,
                   std::int32_t goalX, std::int32_t goalY) {
    // The list is shared between rounds, so leftovers of the last one go first. Clearing and
    // resetting come before the start check: a start off the grid still leaves clean cells and an
    // empty list.
    open.clear();
    referenceReset(grid);
    if (!onGrid(grid, startX, startY)) {
        return;
    }
    // The start's walkable is not looked at, so a search can begin on a wall. Its parent stays -1,
    // which ends the chain that referenceRoute follows.
    open.push({startX, startY, 0.0f});
    while (open.count() > 0) {
        const reference::OpenEntry entry = open.pop();
        Cell& current = grid.cells[entry.x + entry.y * grid.width];
        // A cell is pushed again whenever a cheaper way to it is found, and the older entry stays
        // on the list. The first one popped closes the cell; the others are dropped here. As a
        // cell is expanded at most once, the loop ends even with negative or NaN costs.
        if (current.closed != 0) {
            continue;
        }
        // Closed before the goal test, so a reached goal is itself marked, and the entries not yet
        // popped stay for sameOpenList.
        current.closed = 1;
        if (entry.x == goalX && entry.y == goalY) {
            return;
        }
        // The order of kMoves is part of the result: it sets the order of pushes, and so which of
        // several equal keys comes out first.
        for (std::int32_t d = 0; d < reference::kMoveCount; ++d) {
            const std::int32_t nx = entry.x + reference::kMoves[d].dx;
            const std::int32_t ny = entry.y + reference::kMoves[d].dy;
            if (!onGrid(grid, nx, ny)) {
                continue;
            }
            Cell& neighbour = grid.cells[nx + ny * grid.width];
            // Values such as 0, 2 and 255 all block; walkable is not a plain true or false.
            if (neighbour.walkable != 1 || neighbour.closed != 0) {
                continue;
            }
            const double newCost = reference::routeCost(neighbour.terrainCost, d, current.pathCost);
            // The first visit is accepted at whatever cost, even NaN. Later ones need a strictly
            // lower cost, so a tie keeps the earlier parent, and a stored NaN is never replaced
            // because comparisons with it are false. The new cost is compared in double, before
            // rounding.
            if (neighbour.parentX == -1 || newCost < static_cast<double>(neighbour.pathCost)) {
                neighbour.parentX = entry.x;
                neighbour.parentY = entry.y;
                neighbour.pathCost = static_cast<float>(newCost);
                // Built from the rounded pathCost, not from newCost, and rounded once more at the
                // end. Using newCost could change the last bit of the key and with it the heap
                // order.
                const float key = static_cast<float>(static_cast<double>(neighbour.pathCost) +
                                                     reference::distance(nx, ny, goalX, goalY));
                open.push({nx, ny, key});
            }
        }
    }
}

// The route as buildRoute forms it: the goal's parent chain without its last cell.
std::vector<std::pair<std::int32_t, std::int32_t>> referenceRoute(const Grid& grid, std::int32_t x,
                                                                  std::int32_t y) {
    // A goal that was not reached has no parent, so the walk collects the goal alone and dropping
    // the last cell leaves an empty route. For a chain (0,1), (1,0), (2,0), (3,0) the start (3,0)
    // is dropped.
    std::vector<std::pair<std::int32_t, std::int32_t>> route;
    while (x != -1 && y != -1 && onGrid(grid, x, y)) {
        route.emplace_back(x, y);
        const Cell& cell = grid.at(x, y);
        x = cell.parentX;
        y = cell.parentY;
    }
    if (!route.empty()) {
        route.pop_back();
    }
    return route;
}

// Pairs up the two parallel lists, head first, which gives the same goal-to-agent order as
// referenceRoute.
std::vector<std::pair<std::int32_t, std::int32_t>> builtRoute() {
    std::vector<std::pair<std::int32_t, std::int32_t>> route;
    const ListNode<std::int32_t>* x = routeX.head;
    const ListNode<std::int32_t>* y = routeY.head;
    for (; x != nullptr && y != nullptr; x = x->next, y = y->next) {
        route.emplace_back(x->value, y->value);
    }
    return route;
}

// Slot for slot, the key to the bit: the same entries in the same places.
bool sameOpenList(const reference::OpenList& expected,
                  const BinaryHeap<HeapEntry, HeapEntryOrder>& actual) {
    if (expected.count() != actual.count) {
        return false;
    }
    // Slots count from 1 and the last is count itself.
    for (std::int32_t slot = 1; slot <= expected.count(); ++slot) {
        const reference::OpenEntry& e = expected.slot(slot);
        const HeapEntry& a = actual.entries[slot];
        // memcmp treats NaN keys with equal bits as equal, which == would not, and tells 0.0 from
        // -0.0.
        if (e.x != a.x || e.y != a.y || std::memcmp(&e.key, &a.key, sizeof e.key) != 0) {
            return false;
        }
    }
    return true;
}

// A coordinate mostly on the grid, sometimes just off it or unset.
std::int32_t pickCoordinate(std::mt19937& random, std::int32_t size) {
    // About one draw in ten leaves the grid: -1 is the unset value, size the first coordinate past
    // the edge.
    if (random() % 10 == 0) {
        const std::int32_t off[] = {-1, -2, size, size + 1};
        return off[random() % 4];
    }
    return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(size));
}

TEST(RoutePlannerEquivalence, LeavesTheSameCellsAndOpenListAsTheReferenceOnRandomMaps) {
    std::mt19937 random(11u);
    reference::OpenList referenceOpenList;
    for (int round = 0; round < 3000; ++round) {
        // Rounds 0, 3, 6 and so on get damaged bytes; the fixed seed makes a reported round
        // repeatable.
        const Damage damage = round % 3 == 0 ? Damage::Bytes : Damage::None;
        const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 40);
        const std::int32_t height = 1 + static_cast<std::int32_t>(random() % 40);
        auto grid = random_grid::makeGrid(random, width, height, damage);
        // Copied before the planning, so both planners start from identical bytes, old search
        // marks included.
        auto expected = random_grid::copyGrid(*grid);
        const std::int32_t startX = pickCoordinate(random, width);
        const std::int32_t startY = pickCoordinate(random, height);
        const std::int32_t goalX = pickCoordinate(random, width);
        const std::int32_t goalY = pickCoordinate(random, height);

        planRoute(*grid, startX, startY, goalX, goalY);
        referencePlan(*expected, referenceOpenList, startX, startY, goalX, goalY);
        ASSERT_TRUE(random_grid::sameBytes(*grid, *expected))
            << "round " << round << ", " << width << " x " << height << ", start " << startX << ","
            << startY << ", goal " << goalX << "," << goalY << ": first differing cell "
            << random_grid::firstDifference(*grid, *expected);
        // Entries left after an early stop at the goal show differences in push and pop order that
        // the cells alone can hide.
        ASSERT_TRUE(sameOpenList(referenceOpenList, *plannerHeapInUse())) << "round " << round;
    }
}

TEST(RoutePlannerEquivalence, BuildsTheSameRouteAsTheReferenceOnTheStealthMap) {
    std::mt19937 random(12u);
    reference::OpenList referenceOpenList;
    for (int round = 0; round < 60; ++round) {
        const Damage damage = round % 3 == 0 ? Damage::Bytes : Damage::None;
        auto map = random_grid::makeGrid(random, terrainMap.width, terrainMap.height, damage);
        // The grid was made with terrainMap's own width and height, so the copy fills its cells
        // exactly.
        std::memcpy(static_cast<void*>(terrainMap.cells), map->cells,
                    sizeof(Cell) * static_cast<std::size_t>(map->width * map->height));
        agentX = pickCoordinate(random, map->width);
        agentY = pickCoordinate(random, map->height);
        // One round in eight has no goal, with both coordinates unset together.
        goalX = random() % 8 == 0 ? -1 : pickCoordinate(random, map->width);
        goalY = goalX == -1 ? -1 : pickCoordinate(random, map->height);

        buildRoute();
        std::vector<std::pair<std::int32_t, std::int32_t>> expectedRoute;
        // With the agent off the map the expected route stays empty and no reference planning
        // runs: unlike planRoute, buildRoute must then leave the cells untouched.
        if (onGrid(*map, agentX, agentY)) {
            referencePlan(*map, referenceOpenList, agentX, agentY, goalX, goalY);
            expectedRoute = referenceRoute(*map, goalX, goalY);
        }
        ASSERT_EQ(builtRoute(), expectedRoute) << "round " << round;
        if (onGrid(*map, agentX, agentY)) {
            ASSERT_TRUE(random_grid::sameBytes(terrainMap, *map)) << "round " << round;
        }
    }
    // The route lists are global, so their nodes are released here. One count drives both loops
    // because the lists have equal length.
    while (routeX.count > 0) {
        routeX.popBack();
        routeY.popBack();
    }
}

}  // namespace
