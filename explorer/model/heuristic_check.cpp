// The heuristic check: a cheapest-route search run backwards from the goal gives every cell's
// true cost to it, and each passable cell's estimate and each of its moves are held against it.
#include "heuristic_check.h"

#include "grid.h"
#include "move_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace explorer {

namespace {

// Costs and estimates are formed in double from the same float weights and factors, but summed
// in another order than the distances' formulas: equal values may differ in the last bits.
bool exceeds(double value, double limit) {
    // Holds a heuristic's estimates against exact costs. checkHeuristic copies the setup into a
    // Grid, which diagonalAllowed reads, has costsToGoal run Dijkstra's algorithm over reversed
    // moves, and then tests each cell that has a route. Both passes use moveAllowed and moveCost,
    // so the true costs and the tests follow the same rules. Comparisons go through exceeds, whose
    // slack grows with the limit: 1e-9 up to a limit of 1, 1e-6 at 1000.
    return value > limit + 1e-9 * std::max(1.0, std::fabs(limit));
}

bool passable(const GridSetup& setup, std::int32_t x, std::int32_t y) {
    return setup.contains(x, y) && setup.at(x, y).walkable == 1;
}

// Whether the rule lets a search step from a to its neighbour b in direction d.
bool moveAllowed(const GridSetup& setup, const Grid& grid, std::int32_t ax, std::int32_t ay, int d,
                 search::DiagonalRule rule) {
    const std::int32_t bx = ax + kNeighbourOffsets[d].dx;
    const std::int32_t by = ay + kNeighbourOffsets[d].dy;
    // Either cell may lie outside the grid, as both callers step over the edge. This test must
    // come first so that diagonalAllowed is asked only about cells inside.
    if (!passable(setup, ax, ay) || !passable(setup, bx, by)) {
        return false;
    }
    return d < search::kFirstDiagonal || search::diagonalAllowed(grid, ax, ay, d, rule);
}

double moveCost(const GridSetup& setup, std::int32_t bx, std::int32_t by, int d) {
    // A move pays for the cell it enters, so the two directions between a pair of cells can
    // differ: going from weight 1 to weight 5 costs five times as much as coming back.
    return static_cast<double>(setup.at(bx, by).weight) * static_cast<double>(kStepCosts[d]);
}

int directionsOf(search::DiagonalRule rule) {
    // The straight directions come first in the tables, so a smaller loop bound is enough to leave
    // out the diagonals.
    return rule == search::DiagonalRule::Never ? search::kFirstDiagonal : kDirectionCount;
}

std::vector<double> costsToGoal(const GridSetup& setup, const Grid& grid,
                                search::DiagonalRule rule) {
    std::vector<double> cost(setup.cellCount(), kNoRoute);
    // This also catches a goal that isn't placed, as -1 lies outside the grid. Every cell then has
    // no route, and checkHeuristic reports nothing.
    if (!passable(setup, setup.goalX, setup.goalY)) {
        return cost;
    }
    using Item = std::pair<double, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    std::vector<bool> done(setup.cellCount(), false);
    cost[setup.indexOf(setup.goalX, setup.goalY)] = 0.0;
    queue.push({0.0, setup.indexOf(setup.goalX, setup.goalY)});
    const int directions = directionsOf(rule);
    while (!queue.empty()) {
        const auto [distance, cell] = queue.top();
        queue.pop();
        // The queue can't lower an entry's cost, so a cheaper route is pushed as a second one. If
        // a cell was queued at 7 and then at 5, the 5 settles it and the 7 is dropped here.
        if (done[cell]) {
            continue;
        }
        done[cell] = true;
        const auto bx = static_cast<std::int32_t>(cell % static_cast<std::size_t>(setup.width));
        const auto by = static_cast<std::int32_t>(cell / static_cast<std::size_t>(setup.width));
        // Every a whose move in direction d enters b.
        for (int d = 0; d < directions; ++d) {
            // The search walks from b back to a, but d remains the direction of the real move from
            // a to b. The offset is therefore subtracted, the diagonal rule is asked from a, and
            // b's weight is charged.
            const std::int32_t ax = bx - kNeighbourOffsets[d].dx;
            const std::int32_t ay = by - kNeighbourOffsets[d].dy;
            if (!moveAllowed(setup, grid, ax, ay, d, rule)) {
                continue;
            }
            const std::size_t a = setup.indexOf(ax, ay);
            const double through = distance + moveCost(setup, bx, by, d);
            // kNoRoute is tested by itself, so the comparison doesn't depend on that marker being
            // larger than a real cost.
            if (!done[a] && (cost[a] == kNoRoute || through < cost[a])) {
                cost[a] = through;
                queue.push({through, a});
            }
        }
    }
    return cost;
}

}  // namespace

double estimateWeight(const SearchSettings& settings) {
    // The weight in the settings counts only for the weighted search and is ignored for the
    // others.
    return settings.choice == SearchChoice::Weighted ? static_cast<double>(settings.weight) : 1.0;
}

HeuristicCheck checkHeuristic(const GridSetup& setup, const SearchSettings& settings) {
    HeuristicCheck check;
    check.weight = estimateWeight(settings);
    Grid grid(setup.width, setup.height);
    copyTerrain(setup, grid);
    check.trueCost = costsToGoal(setup, grid, settings.diagonals);
    const DistanceFunction distance = heuristicRow(settings.heuristic).distance;
    const auto estimate = [&](std::int32_t x, std::int32_t y) {
        return check.weight * distance(x, y, setup.goalX, setup.goalY);
    };
    const int directions = directionsOf(settings.diagonals);
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const double cost = check.trueCost[setup.indexOf(x, y)];
            // Walls and cut-off ground have no true cost to compare with, so neither they nor
            // moves out of them are listed.
            if (cost == kNoRoute) {
                continue;
            }
            const double here = estimate(x, y);
            if (exceeds(here, cost)) {
                check.inadmissible.push_back(Overestimate{CellPosition{x, y}, here, cost});
                // The strict comparison keeps the first cell in reading order when several
                // overestimate by the same amount.
                if (here - cost > check.worstOverestimate) {
                    check.worstOverestimate = here - cost;
                    check.worstCell = CellPosition{x, y};
                }
            }
            for (int d = 0; d < directions; ++d) {
                if (!moveAllowed(setup, grid, x, y, d, settings.diagonals)) {
                    continue;
                }
                const std::int32_t bx = x + kNeighbourOffsets[d].dx;
                const std::int32_t by = y + kNeighbourOffsets[d].dy;
                const double step = moveCost(setup, bx, by, d);
                const double there = estimate(bx, by);
                // An estimate may fall by no more than the move costs. With 5 here, a step of 1
                // and 3 there, 5 exceeds 4 and the move is listed.
                if (exceeds(here, step + there)) {
                    check.inconsistent.push_back(InconsistentMove{
                        CellPosition{x, y}, CellPosition{bx, by}, here, step, there});
                }
            }
        }
    }
    return check;
}

}  // namespace explorer
