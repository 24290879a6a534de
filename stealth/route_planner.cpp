// A* over the terrain map with an open list kept for the whole run, and the route it yields.
#include "route_planner.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "heuristics.h"
#include "neighbourhood_prefetch.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <cstdint>

LinkedList<std::int32_t> routeX;
LinkedList<std::int32_t> routeY;

namespace {

const BinaryHeap<HeapEntry, HeapEntryOrder>* heapInUse = nullptr;

// Both lists are always the same length; the route is their nodes read in step.
void emptyRoute() {
    while (routeX.count > 0 || routeY.count > 0) {
        routeX.popBack();
        routeY.popBack();
    }
}

}  // namespace

void planRoute(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t targetX,
               std::int32_t targetY) {
    // Built on the first planning only; its destructor, which releases the storage, is
    // registered to run at exit right then, so a run that never plans has nothing to release.
    // Between plannings it is emptied, never reallocated.
    static BinaryHeap<HeapEntry, HeapEntryOrder> plannerHeap(1024, HeapEntryOrder{});
    heapInUse = &plannerHeap;

    plannerHeap.clear();
    resetForPlanning(grid);
    if (!grid.contains(startX, startY)) {
        return;
    }
    // Alone in the heap until it is popped, the start's key is never compared.
    plannerHeap.push(HeapEntry{startX, startY, 0.0f});

    Cell* const cells = grid.cells;
    const std::int32_t width = grid.width;
    const NeighbourSteps steps(width);
    while (plannerHeap.count > 0) {
        const HeapEntry entry = plannerHeap.pop();
        // The next entry's cell and neighbours, read once this expansion is done; on a large
        // grid they are far away in memory.
        if (plannerHeap.count > 0) {
            search::prefetchNeighbourhood(cells, width, plannerHeap.entries[1].x,
                                          plannerHeap.entries[1].y);
        }
        const std::ptrdiff_t index =
            static_cast<std::ptrdiff_t>(entry.x) + static_cast<std::ptrdiff_t>(entry.y) * width;
        Cell& current = cells[index];
        // No decrease-key: an older entry of a cell already expanded is dropped here.
        if (current.closed != 0) {
            continue;
        }
        current.closed = 1;
        if (entry.x == targetX && entry.y == targetY) {
            return;
        }
        // First which neighbours a route may enter at all: on the map, ground (only exactly 1
        // is; a diagonal between two walls is allowed on purpose) and not yet expanded. That is
        // gathered for all eight without a branch, and only those are then looked at, in the
        // order of the directions: in a maze most neighbours are walls, and a branch per
        // neighbour would be guessed wrong at random. Away from the edges every neighbour
        // exists, and only the cells on the border pay for the test.
        const bool inside = grid.containsNeighbours(entry.x, entry.y);
        std::uint32_t enterable = 0;
        for (int d = 0; d < kDirectionCount; ++d) {
            if (!inside && !grid.contains(entry.x + kNeighbourOffsets[d].dx,
                                          entry.y + kNeighbourOffsets[d].dy)) {
                continue;
            }
            const Cell& neighbour = cells[index + steps.step[d]];
            const bool open = (neighbour.walkable == 1) & (neighbour.closed == 0);
            enterable |= static_cast<std::uint32_t>(open) << d;
        }
        for (; enterable != 0; enterable &= enterable - 1) {
            const int d = __builtin_ctz(enterable);
            Cell& neighbour = cells[index + steps.step[d]];
            const double newCost = costOfStep(current, neighbour, d);
            // A stored cost may have been rounded up, so a later route of the same exact cost
            // can compare cheaper here and take the parent link over; that is intended. An
            // equal cost keeps the earlier parent.
            if (neighbour.parentX != -1 && !(newCost < static_cast<double>(neighbour.pathCost))) {
                continue;
            }
            const float storedCost = static_cast<float>(newCost);
            neighbour.parentX = entry.x;
            neighbour.parentY = entry.y;
            neighbour.pathCost = storedCost;
            const std::int32_t nx = entry.x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = entry.y + kNeighbourOffsets[d].dy;
            // The distance from the neighbour to the goal, as euclideanHeuristic gives it.
            const float key = static_cast<float>(static_cast<double>(storedCost) +
                                                 euclideanDistance(nx, ny, targetX, targetY));
            plannerHeap.push(HeapEntry{nx, ny, key});
        }
    }
}

void buildRoute() {
    emptyRoute();
    // Space before "s": there is no start to plan from.
    if (!terrainMap.contains(agentX, agentY)) {
        return;
    }
    planRoute(terrainMap, agentX, agentY, goalX, goalY);

    std::int32_t cx = goalX;
    std::int32_t cy = goalY;
    // The goal comes from the pointer and so lies on the map or is (-1, -1); the parent links
    // the planning wrote lead only to map cells or to -1.
    while (cx != -1 && cy != -1 && terrainMap.contains(cx, cy)) {
        routeX.pushBack(cx);
        routeY.pushBack(cy);
        const Cell& cell = terrainMap.at(cx, cy);
        cx = cell.parentX;
        cy = cell.parentY;
    }
    // The last cell appended is the agent's own when the goal was reached, the goal itself
    // when it was not: either way it is not part of the route.
    routeX.popBack();
    routeY.popBack();
}

const BinaryHeap<HeapEntry, HeapEntryOrder>* stealth::plannerHeapInUse() {
    return heapInUse;
}
