// The trace: the search's own log, replayed with the engine's cost and the chosen key to
// recover every g and key, which the log itself does not hold; and the cheapest routes of the
// same grid and rules, to say where a search went wrong.
#include "trace.h"

#include "any_angle_search.h"
#include "grid.h"
#include "grid_search_engine.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "lifelong_planning_search.h"
#include "packed_steps.h"
#include "search_keys.h"
#include "step_log.h"
#include "two_frontier_search.h"

#include <cassert>

namespace explorer {

namespace {

// Exact costs of different routes differ by far more than this; equal ones by rounding only.
constexpr double kSameCost = 1e-7;

// A route's weights added up apart for straight and diagonal moves: sums of whole weights,
// exact in double, so two routes of the same moves and weights give the same total.
struct RouteSums {
    double straight = 0.0;
    double diagonal = 0.0;

    double total() const {
        return straight + diagonal * static_cast<double>(kStepCosts[kDirectionCount - 1]);
    }
    RouteSums plus(float weight, int d) const {
        RouteSums sums = *this;
        (d >= search::kFirstDiagonal ? sums.diagonal : sums.straight) +=
            static_cast<double>(weight);
        return sums;
    }
};

template <typename Key>
PackedSteps runSearch(const GridSetup& setup, const Key& key, const search::MoveRules& rules,
                      std::int32_t goalX, std::int32_t goalY, Grid& grid) {
    assert(stepLog.count == 0 && "the explorer keeps no other records in the log");
    copyTerrain(setup, grid);
    // The records go straight into a packed array: the same records in the same order as the
    // demos' list gets, without a node allocated for each of a large grid's millions.
    PackedSteps records(setup.width);
    search::searchGridLogged(grid, setup.startX, setup.startY, goalX, goalY, key, rules, records);
    return records;
}

// The parent chain from the goal as the renderer follows it; bounded, since a chain that did
// not end at the start would be a fault of the search, not a reason to loop.
std::vector<CellPosition> pathFromGoal(const GridSetup& setup,
                                       const std::vector<CellPosition>& parents) {
    std::vector<CellPosition> path;
    CellPosition at{setup.goalX, setup.goalY};
    path.push_back(at);
    while (!(at.x == setup.startX && at.y == setup.startY) && path.size() <= setup.cellCount()) {
        at = parents[setup.indexOf(at.x, at.y)];
        if (!setup.contains(at.x, at.y)) {
            break;
        }
        path.push_back(at);
    }
    return path;
}

// The cost the weights give a path from the goal back to the start, stored as the searches
// store it: one rounding a move, from the start on.
float storedCostOf(const GridSetup& setup, const std::vector<CellPosition>& path) {
    Cell from{};
    from.pathCost = 0.0f;
    for (std::size_t i = path.size(); i-- > 1;) {
        const CellPosition& a = path[i];
        const CellPosition& b = path[i - 1];
        Cell entered{};
        entered.terrainCost = setup.at(b.x, b.y).weight;
        from.pathCost =
            static_cast<float>(costOfStep(from, entered, directionBetween(a.x, a.y, b.x, b.y)));
    }
    return from.pathCost;
}

// Every cell's cheapest route under the rules, from a path-cost search that closes everything
// reachable (its goal lies off the grid, so nothing stops it early).
struct CheapestRoutes {
    explicit CheapestRoutes(std::size_t cells)
        : closed(cells, false),
          cost(cells, 0.0f),
          sums(cells),
          parents(cells, CellPosition{-1, -1}) {}
    std::vector<bool> closed;
    std::vector<float> cost;
    std::vector<RouteSums> sums;
    std::vector<CellPosition> parents;
};

CheapestRoutes cheapestRoutes(const GridSetup& setup, search::DiagonalRule diagonals) {
    search::MoveRules rules;
    rules.diagonals = diagonals;
    Grid grid(setup.width, setup.height);
    const PackedSteps records = runSearch(setup, pathCostKey, rules, -1, -1, grid);
    CheapestRoutes routes(setup.cellCount());
    // A link is set from a closed cell, whose route is final, so its sums are too.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const StepRecord record = records.at(i);
        if (record.kind == StepParent) {
            const int d = directionBetween(record.parentX, record.parentY, record.x, record.y);
            routes.sums[setup.indexOf(record.x, record.y)] =
                routes.sums[setup.indexOf(record.parentX, record.parentY)].plus(
                    setup.at(record.x, record.y).weight, d);
            routes.parents[setup.indexOf(record.x, record.y)] =
                CellPosition{record.parentX, record.parentY};
        }
    }
    for (std::size_t i = 0; i < setup.cellCount(); ++i) {
        routes.closed[i] = grid.cells[i].closed == 1;
        routes.cost[i] = grid.cells[i].pathCost;
    }
    return routes;
}

// The replay's own copy of what the search kept per cell.
struct ReplayCells {
    explicit ReplayCells(std::size_t cells)
        : g(cells, 0.0f),
          closed(cells, false),
          sums(cells),
          parents(cells, CellPosition{-1, -1}),
          closedAt(cells, -1) {}
    std::vector<float> g;
    std::vector<bool> closed;
    std::vector<RouteSums> sums;
    std::vector<CellPosition> parents;
    // When each cell was closed, as an index into the records.
    std::vector<std::int32_t> closedAt;
};

void replayClose(const GridSetup& setup, const StepRecord& record, std::int32_t index,
                 ReplayCells& cells, TraceStep& step, TraceSummary& summary) {
    const std::size_t cell = setup.indexOf(record.x, record.y);
    ++summary.pops;
    step.record.stale = cells.closed[cell];
    if (step.record.stale) {
        ++summary.stale;
        return;
    }
    cells.closed[cell] = true;
    cells.closedAt[cell] = index;
    if (record.x == setup.goalX && record.y == setup.goalY) {
        summary.reached = true;
    } else {
        ++summary.expanded;
    }
}

void replayParent(const GridSetup& setup, const StepRecord& record, const SettingsKey& key,
                  const search::MoveRules& rules, ReplayCells& cells, TraceStep& step) {
    const std::size_t cell = setup.indexOf(record.x, record.y);
    const std::size_t parent = setup.indexOf(record.parentX, record.parentY);
    const int d = directionBetween(record.parentX, record.parentY, record.x, record.y);
    assert(d >= 0 && "the search links neighbours only");
    Cell from{};
    from.pathCost = cells.g[parent];
    Cell entered{};
    entered.terrainCost = setup.at(record.x, record.y).weight;
    // Stored as the search stores it, and keyed with the stored value.
    step.g = static_cast<float>(search::costOfMove(rules, from, entered, d));
    step.key = key(record.parentX, record.parentY, setup.goalX, setup.goalY, d, step.g);
    cells.g[cell] = step.g;
    cells.sums[cell] = cells.sums[parent].plus(entered.terrainCost, d);
    cells.parents[cell] = CellPosition{record.parentX, record.parentY};
}

// Where the search first closed a cell of its path above the cell's cheapest cost. Closed
// cells keep their route, so the path's cells show the cost each was closed at.
std::int32_t firstCostlyClose(const GridSetup& setup, const TraceSummary& summary,
                              const ReplayCells& cells, const CheapestRoutes& cheapest) {
    std::int32_t first = -1;
    for (const CellPosition& at : summary.path) {
        const std::size_t cell = setup.indexOf(at.x, at.y);
        const bool costly = cells.sums[cell].total() > cheapest.sums[cell].total() + kSameCost;
        if (costly && (first < 0 || cells.closedAt[cell] < first)) {
            first = cells.closedAt[cell];
        }
    }
    return first;
}

void summariseCheapest(const GridSetup& setup, const CheapestRoutes& cheapest,
                       const ReplayCells& cells, TraceSummary& summary) {
    const std::size_t goal = setup.indexOf(setup.goalX, setup.goalY);
    summary.optimalKnown = cheapest.closed[goal];
    if (!summary.optimalKnown) {
        return;
    }
    summary.optimalCost = cheapest.cost[goal];
    summary.exactOptimalCost = cheapest.sums[goal].total();
    summary.cheapestPath = pathFromGoal(setup, cheapest.parents);
    if (summary.reached) {
        summary.firstCostlyClose = firstCostlyClose(setup, summary, cells, cheapest);
    }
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
    SearchSettings settings;
    settings.choice = choice;
    return buildTrace(setup, settings);
}

namespace {

// The trace of one search, summarised against the cheapest routes already worked out for its
// setup and diagonal rule. Without keepSteps only the summary is made: the steps are replayed
// for it and dropped.
Trace traceAgainst(const GridSetup& setup, const SearchSettings& settings,
                   const CheapestRoutes& cheapest, bool keepSteps) {
    assert(setup.hasStart() && setup.hasGoal());
    const SettingsKey key(settings);
    const search::MoveRules rules = moveRulesOf(settings);
    Grid grid(setup.width, setup.height);
    const PackedSteps records = runSearch(setup, key, rules, setup.goalX, setup.goalY, grid);

    Trace trace;
    trace.settings = settings;
    trace.setup = setup;
    if (keepSteps) {
        trace.steps.reserve(records.size());
    }
    ReplayCells cells(setup.cellCount());
    TraceSummary& summary = trace.summary;

    for (std::size_t i = 0; i < records.size(); ++i) {
        const StepRecord record = records.at(i);
        TraceStep step;
        step.record = record;
        if (record.kind == StepClose) {
            replayClose(setup, record, static_cast<std::int32_t>(i), cells, step, summary);
        } else if (record.kind == StepParent) {
            replayParent(setup, record, key, rules, cells, step);
        }
        if (keepSteps) {
            trace.steps.push_back(step);
        }
    }

    if (summary.reached) {
        summary.path = pathFromGoal(setup, cells.parents);
        summary.pathCost = rules.countMoves ? storedCostOf(setup, summary.path)
                                            : cells.g[setup.indexOf(setup.goalX, setup.goalY)];
        summary.exactPathCost = cells.sums[setup.indexOf(setup.goalX, setup.goalY)].total();
    }
    summariseCheapest(setup, cheapest, cells, summary);
    return trace;
}

}  // namespace

void summarisePath(Trace& trace) {
    const GridSetup& setup = trace.setup;
    TraceSummary& summary = trace.summary;
    ReplayCells cells(setup.cellCount());
    const CheapestRoutes cheapest = cheapestRoutes(setup, trace.settings.diagonals);
    if (summary.reached) {
        // The path's own route, from the start on: each move's weight and its rounding.
        Cell from{};
        for (std::size_t i = summary.path.size(); i-- > 1;) {
            const CellPosition& a = summary.path[i];
            const CellPosition& b = summary.path[i - 1];
            const int d = directionBetween(a.x, a.y, b.x, b.y);
            cells.sums[setup.indexOf(b.x, b.y)] =
                cells.sums[setup.indexOf(a.x, a.y)].plus(setup.at(b.x, b.y).weight, d);
            Cell entered{};
            entered.terrainCost = setup.at(b.x, b.y).weight;
            from.pathCost = static_cast<float>(costOfStep(from, entered, d));
        }
        summary.pathCost = from.pathCost;
        summary.exactPathCost = cells.sums[setup.indexOf(setup.goalX, setup.goalY)].total();
        // Whichever search closed a cell first.
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const TraceRecord& record = trace.steps[i].record;
            const std::size_t cell = setup.indexOf(record.x, record.y);
            if (record.kind == StepClose && !record.stale && cells.closedAt[cell] < 0) {
                cells.closedAt[cell] = static_cast<std::int32_t>(i);
            }
        }
    }
    const std::size_t goal = setup.indexOf(setup.goalX, setup.goalY);
    summary.optimalKnown = cheapest.closed[goal];
    if (summary.optimalKnown) {
        summary.optimalCost = cheapest.cost[goal];
        summary.exactOptimalCost = cheapest.sums[goal].total();
        summary.cheapestPath = pathFromGoal(setup, cheapest.parents);
    }
    if (summary.reached && summary.optimalKnown) {
        // Only closed cells can name their record; a path dearer than the cheapest always has
        // one, the goal at the latest.
        std::int32_t first = -1;
        for (const CellPosition& at : summary.path) {
            const std::size_t cell = setup.indexOf(at.x, at.y);
            const bool costly = cells.sums[cell].total() > cheapest.sums[cell].total() + kSameCost;
            if (costly && cells.closedAt[cell] >= 0 &&
                (first < 0 || cells.closedAt[cell] < first)) {
                first = cells.closedAt[cell];
            }
        }
        summary.firstCostlyClose = first;
    }
}

Trace buildTrace(const GridSetup& setup, const SearchSettings& settings) {
    if (usesAnyAngle(settings)) {
        return buildAnyAngleTrace(setup, settings);
    }
    if (usesReplanning(settings)) {
        return LifelongPlanner(setup, settings).search();
    }
    if (usesJumpPoints(settings)) {
        return buildJumpPointTrace(setup, settings);
    }
    if (usesDeepening(settings)) {
        return buildDeepeningTrace(setup, settings);
    }
    if (usesTwoFrontiers(settings)) {
        return buildTwoFrontierTrace(setup, settings);
    }
    return traceAgainst(setup, settings, cheapestRoutes(setup, settings.diagonals), true);
}

TracedComparison buildTraceAndComparison(const GridSetup& setup, const SearchSettings& settings) {
    // The cheapest routes depend only on the grid and the diagonal rule, the same for every key.
    const CheapestRoutes cheapest = cheapestRoutes(setup, settings.diagonals);
    TracedComparison result;
    result.trace = usesTwoFrontiers(settings) || usesJumpPoints(settings) ||
                           usesDeepening(settings) || usesAnyAngle(settings) ||
                           usesReplanning(settings)
                       ? buildTrace(setup, settings)
                       : traceAgainst(setup, settings, cheapest, true);
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        SearchSettings other = settings;
        other.choice = kSearchKinds[i].choice;
        other.twoFrontiers = false;
        other.jumpPoints = false;
        other.iterativeDeepening = false;
        other.anyAngle = false;
        other.replanning = false;
        result.comparison[static_cast<std::size_t>(i)] =
            other == settings ? result.trace.summary
                              : traceAgainst(setup, other, cheapest, false).summary;
    }
    return result;
}

}  // namespace explorer
