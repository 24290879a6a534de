// A* over the terrain map with an open list kept for the whole run, and the route it yields.
#include "route_planner.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "heuristics.h"
#include "stealth_state.h"
#include "terrain_map.h"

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
        // Away from the edges every neighbour exists, and only the cells on the border pay
        // for the test.
        const bool inside = grid.containsNeighbours(entry.x, entry.y);
        for (std::int32_t d = 0; d < kDirectionCount; ++d) {
            const std::int32_t nx = entry.x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = entry.y + kNeighbourOffsets[d].dy;
            if (!inside && !grid.contains(nx, ny)) {
                continue;
            }
            Cell& neighbour = cells[index + steps.step[d]];
            // Only exactly 1 is ground; a diagonal between two walls is allowed on purpose.
            if (neighbour.walkable != 1 || neighbour.closed != 0) {
                continue;
            }
            const double newCost = costOfStep(current, neighbour, d);
            // A stored cost may have been rounded up, so a later route of the same exact
            // cost can compare cheaper here and take the parent link over; that is intended.
            // An equal cost keeps the earlier parent.
            if (neighbour.parentX == -1 || newCost < static_cast<double>(neighbour.pathCost)) {
                const float storedCost = static_cast<float>(newCost);
                neighbour.parentX = entry.x;
                neighbour.parentY = entry.y;
                neighbour.pathCost = storedCost;
                // The distance from the neighbour to the goal, as euclideanHeuristic gives it.
                const float key = static_cast<float>(static_cast<double>(storedCost) +
                                                     euclideanDistance(nx, ny, targetX, targetY));
                plannerHeap.push(HeapEntry{nx, ny, key});
            }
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
