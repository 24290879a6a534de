// The trace: the search's own log, replayed with costOfStep and the key to recover every g and
// key, which the log itself does not hold.
#include "trace.h"

#include "grid.h"
#include "grid_search.h"
#include "step_log.h"

#include <cassert>

namespace explorer {

namespace {

std::vector<StepRecord> runSearch(const GridSetup& setup, SearchKeyFunction key, Grid& grid) {
    assert(stepLog.count == 0 && "the explorer keeps no other records in the log");
    copyTerrain(setup, grid);
    searchGrid(grid, setup.startX, setup.startY, setup.goalX, setup.goalY, key);
    std::vector<StepRecord> records;
    records.reserve(static_cast<std::size_t>(stepLog.count));
    while (stepLog.count != 0) {
        records.push_back(stepLog.popFront());
    }
    return records;
}

// The parent chain from the goal as the renderer follows it; bounded, since a chain that did
// not end at the start would be a fault of the search, not a reason to loop.
std::vector<CellPosition> pathFromGoal(const GridSetup& setup,
                                       const std::vector<CellPosition>& parents) {
    std::vector<CellPosition> path;
    CellPosition at{setup.goalX, setup.goalY};
    path.push_back(at);
    while (!(at.x == setup.startX && at.y == setup.startY) &&
           path.size() <= setup.cellCount()) {
        at = parents[setup.indexOf(at.x, at.y)];
        if (!setup.contains(at.x, at.y)) {
            break;
        }
        path.push_back(at);
    }
    return path;
}

}  // namespace

int directionBetween(std::int32_t parentX, std::int32_t parentY, std::int32_t x, std::int32_t y) {
    for (int d = 0; d < kDirectionCount; ++d) {
        if (parentX + kNeighbourOffsets[d].dx == x && parentY + kNeighbourOffsets[d].dy == y) {
            return d;
        }
    }
    return -1;
}

Trace buildTrace(const GridSetup& setup, SearchChoice choice) {
    assert(setup.hasStart() && setup.hasGoal());
    const SearchKeyFunction key = searchKind(choice).key;
    Grid grid(setup.width, setup.height);
    const std::vector<StepRecord> records = runSearch(setup, key, grid);

    Trace trace;
    trace.choice = choice;
    trace.setup = setup;
    trace.steps.reserve(records.size());

    // The replay's own copy of what the search kept per cell.
    std::vector<float> g(setup.cellCount(), 0.0f);
    std::vector<bool> closed(setup.cellCount(), false);
    std::vector<CellPosition> parents(setup.cellCount(), CellPosition{-1, -1});
    TraceSummary& summary = trace.summary;

    for (const StepRecord& record : records) {
        TraceStep step;
        step.record = record;
        const std::size_t cell = setup.indexOf(record.x, record.y);
        if (record.kind == StepClose) {
            ++summary.pops;
            step.stale = closed[cell];
            if (step.stale) {
                ++summary.stale;
            } else {
                closed[cell] = true;
                if (record.x == setup.goalX && record.y == setup.goalY) {
                    summary.reached = true;
                } else {
                    ++summary.expanded;
                }
            }
        } else if (record.kind == StepParent) {
            const int d = directionBetween(record.parentX, record.parentY, record.x, record.y);
            assert(d >= 0 && "the search links neighbours only");
            Cell from{};
            from.pathCost = g[setup.indexOf(record.parentX, record.parentY)];
            Cell entered{};
            entered.terrainCost = setup.at(record.x, record.y).weight;
            // Stored as the search stores it, and keyed with the stored value.
            step.g = static_cast<float>(costOfStep(from, entered, d));
            step.key = key(record.parentX, record.parentY, setup.goalX, setup.goalY, d, step.g);
            g[cell] = step.g;
            parents[cell] = CellPosition{record.parentX, record.parentY};
        }
        trace.steps.push_back(step);
    }

    if (summary.reached) {
        summary.pathCost = g[setup.indexOf(setup.goalX, setup.goalY)];
        summary.path = pathFromGoal(setup, parents);
    }
    summary.optimalKnown = cheapestCost(setup, summary.optimalCost);
    return trace;
}

bool cheapestCost(const GridSetup& setup, float& cost) {
    Grid grid(setup.width, setup.height);
    runSearch(setup, pathCostKey, grid);
    const Cell& goal = grid.at(setup.goalX, setup.goalY);
    if (goal.closed != 1) {
        return false;
    }
    cost = goal.pathCost;
    return true;
}

}  // namespace explorer
