// The planner against a plain reference of its loop (the bounds test at every neighbour, the
// distance through euclideanHeuristic, the comparator through a function pointer) on many
// random and damaged maps: every byte of every cell, the entries left on the open list and the
// route must be the same.
#include "route_planner.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "heuristics.h"
#include "random_grid.h"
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

// The planner as its steps read; its heap is left for the comparison of what stays on it.
void referencePlan(Grid& grid, BinaryHeap<HeapEntry>& heap, std::int32_t startX,
                   std::int32_t startY, std::int32_t goalX, std::int32_t goalY) {
    heap.clear();
    resetForPlanning(grid);
    if (!grid.contains(startX, startY)) {
        return;
    }
    heap.push(HeapEntry{startX, startY, 0.0f});
    while (heap.count > 0) {
        const HeapEntry entry = heap.pop();
        Cell& current = grid.at(entry.x, entry.y);
        if (current.closed != 0) {
            continue;
        }
        current.closed = 1;
        if (entry.x == goalX && entry.y == goalY) {
            return;
        }
        for (std::int32_t d = 0; d < kDirectionCount; ++d) {
            const std::int32_t nx = entry.x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = entry.y + kNeighbourOffsets[d].dy;
            if (!grid.contains(nx, ny)) {
                continue;
            }
            Cell& neighbour = grid.at(nx, ny);
            if (neighbour.walkable != 1 || neighbour.closed != 0) {
                continue;
            }
            const double newCost =
                static_cast<double>(neighbour.terrainCost) * static_cast<double>(kStepCosts[d]) +
                static_cast<double>(current.pathCost);
            if (neighbour.parentX == -1 || newCost < static_cast<double>(neighbour.pathCost)) {
                neighbour.parentX = entry.x;
                neighbour.parentY = entry.y;
                neighbour.pathCost = static_cast<float>(newCost);
                const float key =
                    static_cast<float>(static_cast<double>(neighbour.pathCost) +
                                       euclideanHeuristic(entry.x, entry.y, goalX, goalY, d));
                heap.push(HeapEntry{nx, ny, key});
            }
        }
    }
}

// The route as buildRoute forms it: the goal's parent chain without its last cell.
std::vector<std::pair<std::int32_t, std::int32_t>> referenceRoute(const Grid& grid, std::int32_t x,
                                                                  std::int32_t y) {
    std::vector<std::pair<std::int32_t, std::int32_t>> route;
    while (x != -1 && y != -1 && grid.contains(x, y)) {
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

std::vector<std::pair<std::int32_t, std::int32_t>> builtRoute() {
    std::vector<std::pair<std::int32_t, std::int32_t>> route;
    const ListNode<std::int32_t>* x = routeX.head;
    const ListNode<std::int32_t>* y = routeY.head;
    for (; x != nullptr && y != nullptr; x = x->next, y = y->next) {
        route.emplace_back(x->value, y->value);
    }
    return route;
}

bool sameOpenList(const BinaryHeap<HeapEntry>& expected,
                  const BinaryHeap<HeapEntry, HeapEntryOrder>& actual) {
    if (expected.count != actual.count) {
        return false;
    }
    for (std::int32_t slot = 1; slot <= expected.count; ++slot) {
        if (std::memcmp(&expected.entries[slot], &actual.entries[slot], sizeof(HeapEntry)) != 0) {
            return false;
        }
    }
    return true;
}

// A coordinate mostly on the grid, sometimes just off it or unset.
std::int32_t pickCoordinate(std::mt19937& random, std::int32_t size) {
    if (random() % 10 == 0) {
        const std::int32_t off[] = {-1, -2, size, size + 1};
        return off[random() % 4];
    }
    return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(size));
}

TEST(RoutePlannerEquivalence, LeavesTheSameCellsAndOpenListAsTheReferenceOnRandomMaps) {
    std::mt19937 random(11u);
    BinaryHeap<HeapEntry> referenceHeap(1024, compareHeapEntries);
    for (int round = 0; round < 3000; ++round) {
        const Damage damage = round % 3 == 0 ? Damage::Bytes : Damage::None;
        const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 40);
        const std::int32_t height = 1 + static_cast<std::int32_t>(random() % 40);
        auto grid = random_grid::makeGrid(random, width, height, damage);
        auto expected = random_grid::copyGrid(*grid);
        const std::int32_t startX = pickCoordinate(random, width);
        const std::int32_t startY = pickCoordinate(random, height);
        const std::int32_t goalX = pickCoordinate(random, width);
        const std::int32_t goalY = pickCoordinate(random, height);

        planRoute(*grid, startX, startY, goalX, goalY);
        referencePlan(*expected, referenceHeap, startX, startY, goalX, goalY);
        ASSERT_TRUE(random_grid::sameBytes(*grid, *expected))
            << "round " << round << ", " << width << " x " << height << ", start " << startX << ","
            << startY << ", goal " << goalX << "," << goalY << ": first differing cell "
            << random_grid::firstDifference(*grid, *expected);
        ASSERT_TRUE(sameOpenList(referenceHeap, *plannerHeapInUse())) << "round " << round;
    }
}

TEST(RoutePlannerEquivalence, BuildsTheSameRouteAsTheReferenceOnTheStealthMap) {
    std::mt19937 random(12u);
    BinaryHeap<HeapEntry> referenceHeap(1024, compareHeapEntries);
    for (int round = 0; round < 60; ++round) {
        const Damage damage = round % 3 == 0 ? Damage::Bytes : Damage::None;
        auto map = random_grid::makeGrid(random, terrainMap.width, terrainMap.height, damage);
        std::memcpy(static_cast<void*>(terrainMap.cells), map->cells,
                    sizeof(Cell) * static_cast<std::size_t>(map->width * map->height));
        agentX = pickCoordinate(random, map->width);
        agentY = pickCoordinate(random, map->height);
        goalX = random() % 8 == 0 ? -1 : pickCoordinate(random, map->width);
        goalY = goalX == -1 ? -1 : pickCoordinate(random, map->height);

        buildRoute();
        std::vector<std::pair<std::int32_t, std::int32_t>> expectedRoute;
        if (map->contains(agentX, agentY)) {
            referencePlan(*map, referenceHeap, agentX, agentY, goalX, goalY);
            expectedRoute = referenceRoute(*map, goalX, goalY);
        }
        ASSERT_EQ(builtRoute(), expectedRoute) << "round " << round;
        if (map->contains(agentX, agentY)) {
            ASSERT_TRUE(random_grid::sameBytes(terrainMap, *map)) << "round " << round;
        }
    }
    while (routeX.count > 0) {
        routeX.popBack();
        routeY.popBack();
    }
}

}  // namespace
