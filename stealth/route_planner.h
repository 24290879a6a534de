// The stealth demo's A* planner over any grid, and the agent's route lists built from it.
#pragma once

#include "linked_list.h"

#include <cstdint>

class Grid;

// Columns and rows of the route, read in step: head = the goal, tail = the agent's next cell.
extern LinkedList<std::int32_t> routeX;
extern LinkedList<std::int32_t> routeY;

// A* from the start to the goal over grid, leaving closed, pathCost and the parent links in
// its cells. The open list is kept from one call to the next.
void planRoute(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
               std::int32_t goalY);

// Empties the route lists, plans from the agent to the goal over terrainMap and turns the
// goal's parent chain into the route.
void buildRoute();
