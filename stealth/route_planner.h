// The stealth demo's A* planner over any grid, and the agent's route lists built from it.
#pragma once

#include "linked_list.h"

#include <cstdint>

class Grid;
struct HeapEntry;
struct HeapEntryOrder;
template <typename T, typename Compare>
class BinaryHeap;

// Columns and rows of the route, read in step: head = the goal, tail = the agent's next cell.
extern LinkedList<std::int32_t> routeX;
extern LinkedList<std::int32_t> routeY;

// A* from the start to the goal over grid, leaving closed, pathCost and the parent links in
// its cells. The open list is kept from one call to the next. A start outside the grid
// expands nothing; a goal outside it is only compared with, never read, so the search then
// expands every cell it can reach.
void planRoute(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t targetX,
               std::int32_t targetY);

// Empties the route lists, plans from the agent to the goal over terrainMap and turns the
// goal's parent chain into the route. With the agent not placed (or off the map) the route
// stays empty and nothing is planned.
void buildRoute();

// The open list kept by planRoute, or null before the first planning. Only for the tests (its
// storage is reused, its slots match a reference) and the planner bench (its grown size).
const BinaryHeap<HeapEntry, HeapEntryOrder>* plannerHeapInUse();
