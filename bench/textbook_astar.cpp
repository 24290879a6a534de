// A* in its textbook form, written independently of the route planner.
#include "textbook_astar.h"

#include "grid.h"
#include "heuristics.h"

#include <limits>

double TextbookAStar::search(const Grid& grid, const Query& query) {
    const std::size_t cells = static_cast<std::size_t>(grid.width) * grid.height;
    cost_.assign(cells, std::numeric_limits<double>::infinity());
    closed_.assign(cells, 0);
    parent_.assign(cells, -1);
    open_.clear();
    expanded_ = 0;
    pushes_ = 1;
    pops_ = 0;

    const std::int32_t start = query.startX + query.startY * grid.width;
    const std::int32_t goal = query.goalX + query.goalY * grid.width;
    cost_[start] = 0.0;
    open_.push({0.0, start});
    while (!open_.empty()) {
        const std::int32_t current = open_.top().cell;
        open_.pop();
        ++pops_;
        if (closed_[current]) {
            continue;
        }
        closed_[current] = 1;
        ++expanded_;
        if (current == goal) {
            return cost_[current];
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
            const double newCost =
                static_cast<double>(cell.terrainCost) * kStepCosts[d] + cost_[current];
            if (newCost < cost_[next]) {
                cost_[next] = newCost;
                parent_[next] = current;
                open_.push({newCost + euclideanDistance(nx, ny, query.goalX, query.goalY), next});
                ++pushes_;
            }
        }
    }
    return -1.0;
}
