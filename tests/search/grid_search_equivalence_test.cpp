// The demos' search against a plain reference of its loop, with an open list and moves of its
// own (the heap's rules and the step factors written out in the tests' support), on many
// random and damaged grids, with each of the keys: every byte of every cell and every record of
// the step log must be the same. The keys are the search's input and are shared.
#include "grid_search.h"

#include "grid.h"
#include "random_grid.h"
#include "reference_moves.h"
#include "reference_open_list.h"
#include "search_keys.h"
#include "step_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using random_grid::Damage;

struct LoggedStep {
    std::int32_t kind, x, y, parentX, parentY;
    bool operator==(const LoggedStep& o) const {
        return kind == o.kind && x == o.x && y == o.y && parentX == o.parentX &&
               parentY == o.parentY;
    }
};

// Every cell unmarked, unreached and unlinked; walls and terrain stay.
void referenceReset(Grid& grid) {
    for (std::int32_t i = 0; i < grid.width * grid.height; ++i) {
        Cell& cell = grid.cells[i];
        cell.closed = 0;
        cell.open = 0;
        cell.pathCost = 0.0f;
        cell.parentX = -1;
        cell.parentY = -1;
    }
}

// The search as its steps read, logging into a vector of its own.
void referenceSearch(Grid& grid, std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                     std::int32_t goalY, SearchKeyFunction key, std::vector<LoggedStep>& log) {
    reference::OpenList open;
    referenceReset(grid);
    open.push({startX, startY, 0.0f});
    log.push_back({StepOpen, startX, startY, -1, -1});
    while (open.count() != 0) {
        const reference::OpenEntry entry = open.pop();
        const std::int32_t x = entry.x;
        const std::int32_t y = entry.y;
        log.push_back({StepClose, x, y, -1, -1});
        Cell& current = grid.cells[x + y * grid.width];
        if (current.closed != 0) {
            continue;
        }
        current.closed = 1;
        if (x == goalX && y == goalY) {
            break;
        }
        for (std::int32_t d = 0; d < reference::kMoveCount; ++d) {
            const std::int32_t nx = x + reference::kMoves[d].dx;
            const std::int32_t ny = y + reference::kMoves[d].dy;
            if (nx < 0 || nx >= grid.width || ny < 0 || ny >= grid.height) {
                continue;
            }
            Cell& neighbour = grid.cells[nx + ny * grid.width];
            if (neighbour.walkable != 1 || neighbour.closed != 0) {
                continue;
            }
            const double newCost = reference::routeCost(neighbour.terrainCost, d, current.pathCost);
            const bool firstReach = neighbour.parentX == -1;
            if (firstReach || newCost < static_cast<double>(neighbour.pathCost)) {
                neighbour.parentX = x;
                neighbour.parentY = y;
                neighbour.pathCost = static_cast<float>(newCost);
                open.push({nx, ny, key(x, y, goalX, goalY, d, neighbour.pathCost)});
                if (firstReach) {
                    log.push_back({StepOpen, nx, ny, -1, -1});
                }
                log.push_back({StepParent, nx, ny, x, y});
            }
        }
    }
}

// Empties stepLog into a vector.
std::vector<LoggedStep> takeStepLog() {
    std::vector<LoggedStep> steps;
    while (stepLog.count > 0) {
        const StepRecord& r = stepLog.head->value;
        steps.push_back({r.kind, r.x, r.y, r.parentX, r.parentY});
        stepLog.popFront();
    }
    return steps;
}

struct KeyRow {
    const char* name;
    SearchKeyFunction key;
};

TEST(GridSearchEquivalence, LeavesTheSameCellsAndLogAsTheReferenceOnRandomGrids) {
    const KeyRow keys[] = {
        {"direction sign", directionSignKey},
        {"distance", distanceKey},
        {"A*", astarKey},
        {"path cost", pathCostKey},
    };
    std::mt19937 random(21u);
    for (int round = 0; round < 2400; ++round) {
        const KeyRow& row = keys[round % 4];
        const Damage damage = round % 3 == 0 ? Damage::Bytes : Damage::None;
        const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 36);
        const std::int32_t height = 1 + static_cast<std::int32_t>(random() % 24);
        auto grid = random_grid::makeGrid(random, width, height, damage);
        auto expected = random_grid::copyGrid(*grid);
        // The start lies on the grid; the goal is only compared with, so it may lie off it.
        const auto w = static_cast<std::uint32_t>(width);
        const auto h = static_cast<std::uint32_t>(height);
        const std::int32_t startX = static_cast<std::int32_t>(random() % w);
        const std::int32_t startY = static_cast<std::int32_t>(random() % h);
        const std::int32_t goalX = static_cast<std::int32_t>(random() % (w + 2)) - 1;
        const std::int32_t goalY = static_cast<std::int32_t>(random() % (h + 2)) - 1;

        std::vector<LoggedStep> expectedLog;
        searchGrid(*grid, startX, startY, goalX, goalY, row.key);
        referenceSearch(*expected, startX, startY, goalX, goalY, row.key, expectedLog);
        ASSERT_TRUE(random_grid::sameBytes(*grid, *expected))
            << row.name << ", round " << round << ", " << width << " x " << height
            << ": first differing cell " << random_grid::firstDifference(*grid, *expected);
        ASSERT_TRUE(takeStepLog() == expectedLog) << row.name << ", round " << round;
    }
}

}  // namespace
