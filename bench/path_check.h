// The benchmarks' check of a found path: every step a legal move under the search's rule (to
// one of the eight neighbours, onto walkable ground, past corners as the rule allows), the path
// from the goal back to the start, and its cost added up again in double.
#pragma once

#include "bench_grids.h"

#include "grid.h"
#include "move_rules.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

struct PathWalk {
    bool reached = false;  // the goal has a route back to the start
    bool legal = true;     // every step of it is a legal move
    double cost = -1.0;    // its steps' weights times their factors, in double; -1 unreached
    std::int64_t steps = 0;
    const char* fault = "";  // the first broken rule, when not legal
};

namespace path_check {

// Whether a step from (px, py) to (x, y) is a move of the rule onto passable ground.
inline const char* stepFault(const Grid& grid, std::int32_t px, std::int32_t py, std::int32_t x,
                             std::int32_t y, search::DiagonalRule rule) {
    const std::int32_t dx = x - px;
    const std::int32_t dy = y - py;
    if (!grid.contains(px, py)) {
        return "a link leads off the grid";
    }
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) {
        return "a step is not to a neighbour";
    }
    if (grid.at(x, y).walkable != 1) {
        return "a step enters a wall";
    }
    if (dx != 0 && dy != 0) {
        const bool first = grid.at(px + dx, py).walkable == 1;
        const bool second = grid.at(px, py + dy).walkable == 1;
        const bool allowed = rule == search::DiagonalRule::Always ||
                             (rule == search::DiagonalRule::OneOpen && (first || second)) ||
                             (rule == search::DiagonalRule::BothOpen && first && second);
        if (!allowed) {
            return "a diagonal step cuts a corner the rule forbids";
        }
    }
    return nullptr;
}

// Walks parentOf(x, y, px, py) (false when the cell has no parent) from the goal back.
template <typename ParentOf>
PathWalk walk(const Grid& grid, const Query& q, search::DiagonalRule rule, ParentOf parentOf) {
    PathWalk walk;
    std::int32_t x = q.goalX;
    std::int32_t y = q.goalY;
    std::int32_t px = -1;
    std::int32_t py = -1;
    const bool atStart = x == q.startX && y == q.startY;
    if (!atStart && !parentOf(x, y, px, py)) {
        return walk;
    }
    walk.reached = true;
    walk.cost = 0.0;
    const std::int64_t limit = static_cast<std::int64_t>(grid.width) * grid.height;
    while (!(x == q.startX && y == q.startY)) {
        if (!parentOf(x, y, px, py) || walk.steps > limit) {
            walk.legal = false;
            walk.fault = "the links do not lead back to the start";
            return walk;
        }
        const char* fault = stepFault(grid, px, py, x, y, rule);
        if (fault != nullptr) {
            walk.legal = false;
            walk.fault = fault;
            return walk;
        }
        const bool diagonal = px != x && py != y;
        walk.cost += static_cast<double>(grid.at(x, y).terrainCost) *
                     (diagonal ? kStepCosts[4] : kStepCosts[0]);
        ++walk.steps;
        x = px;
        y = py;
    }
    return walk;
}

}  // namespace path_check

// The path the grid's own parent links give, as the searches and the planner leave them.
inline PathWalk walkGridPath(const Grid& grid, const Query& q, search::DiagonalRule rule) {
    return path_check::walk(
        grid, q, rule, [&](std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) {
            const Cell& cell = grid.at(x, y);
            px = cell.parentX;
            py = cell.parentY;
            return px != -1;
        });
}

// The path of parent cell numbers kept beside the grid (-1 for none), as the textbook keeps it.
inline PathWalk walkParentArray(const Grid& grid, const Query& q, search::DiagonalRule rule,
                                const std::vector<std::int32_t>& parents) {
    return path_check::walk(
        grid, q, rule, [&](std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) {
            const std::int32_t parent = parents[static_cast<std::size_t>(x + y * grid.width)];
            px = parent < 0 ? -1 : parent % grid.width;
            py = parent < 0 ? -1 : parent / grid.width;
            return parent >= 0;
        });
}
