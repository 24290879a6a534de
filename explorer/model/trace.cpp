// The trace: the search's own log, with every g and key it used, which the log itself does not
// hold; and the cheapest routes of the same grid and rules, to say where a search went wrong.
#include "trace.h"

#include "any_angle_search.h"
#include "grid.h"
#include "grid_search_engine.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "lifelong_planning_search.h"
#include "parallel_tasks.h"
#include "search_keys.h"
#include "search_workspace.h"
#include "two_frontier_search.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <memory>

namespace explorer {

namespace {

// Exact costs of different routes differ by far more than this; equal ones by rounding only.
constexpr double kSameCost = 1e-7;

// What the workspaces of one run may take together: those of a 2048 x 2048 grid take some
// 134 MB each, so three of them search at once.
constexpr std::size_t kRunWorkspaceBytes = std::size_t{420} << 20;
// Below this many cells a search takes less than starting a thread would.
constexpr std::size_t kThreadedCells = 128 * 128;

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

// What one thread keeps for the searches it makes in a run: the search's workspace, and when
// each cell was first closed (-1 for never), cleared for the cells the last search touched.
struct RunWorkspace {
    explicit RunWorkspace(const GridSetup& setup)
        : search(setup.width, setup.height), firstClose(setup.cellCount(), -1) {
        search.load(setup);
    }
    SearchWorkspace search;
    std::vector<std::int32_t> firstClose;
};

// The part of a search's log that its summary needs: the records counted, the close steps
// told apart as first closes and stale ones, and the record that first closed each cell.
class CloseCounter {
public:
    CloseCounter(RunWorkspace& workspace, TraceSummary& summary)
        : width_(workspace.search.grid().width),
          firstClose_(workspace.firstClose),
          summary_(summary) {
        for (const std::uint32_t cell : workspace.search.touched()) {
            firstClose_[cell] = -1;
        }
    }

    // Whether the record is a close step of a cell closed before; counts it.
    bool take(const StepRecord& record) {
        const std::int32_t index = records_++;
        if (record.kind != StepClose) {
            // An entry goes on the open list with each parent step, and with the start's open.
            if (record.kind == StepParent || index == 0) {
                ++summary_.pushes;
            }
            return false;
        }
        ++summary_.pops;
        std::int32_t& first = firstClose_[static_cast<std::size_t>(record.x + record.y * width_)];
        if (first >= 0) {
            ++summary_.stale;
            return true;
        }
        first = index;
        return false;
    }

private:
    std::int32_t width_;
    std::vector<std::int32_t>& firstClose_;
    TraceSummary& summary_;
    std::int32_t records_ = 0;
};

// A stop raised from another thread, read every so many records so that the search's own
// loop pays for it next to nothing; it ends the search by throwing SearchStopped.
class StopCheck {
public:
    explicit StopCheck(const std::atomic<bool>* stop) : stop_(stop) {}
    void operator()() {
        if (stop_ != nullptr && --countdown_ == 0) {
            countdown_ = kRecordsBetweenChecks;
            if (stop_->load(std::memory_order_relaxed)) {
                throw SearchStopped();
            }
        }
    }

private:
    static constexpr std::uint32_t kRecordsBetweenChecks = 1u << 14;
    const std::atomic<bool>* stop_;
    std::uint32_t countdown_ = kRecordsBetweenChecks;
};

struct CountingLog {
    CloseCounter& counter;
    void operator()(const StepRecord& record) { counter.take(record); }
};

// Builds the trace's steps as the search logs them. A parent step's g is the cost the search
// has just stored in the cell, and its key is worked out again from it with the chosen key.
struct TracingLog {
    CloseCounter& counter;
    const Grid& grid;
    const SettingsKey& key;
    std::int32_t goalX;
    std::int32_t goalY;
    std::vector<TraceStep>& steps;
    StopCheck stopCheck;

    void operator()(const StepRecord& record) {
        stopCheck();
        TraceStep step;
        step.record = record;
        step.record.stale = counter.take(record);
        if (record.kind == StepParent) {
            const int d = directionBetween(record.parentX, record.parentY, record.x, record.y);
            assert(d >= 0 && "the search links neighbours only");
            step.g = grid.at(record.x, record.y).pathCost;
            step.key = key(record.parentX, record.parentY, goalX, goalY, d, step.g);
        }
        steps.push_back(step);
    }
};

// What a search left to be held against the cheapest routes once they are known: along its
// path from the goal, each cell's exact route cost and the record that closed it.
struct SearchOutcome {
    TraceSummary summary;
    std::vector<double> pathTotals;
    std::vector<std::int32_t> pathClosedAt;
};

// The parent chain from the goal as the renderer follows it; bounded, since a chain that did
// not end at the start would be a fault of the search, not a reason to loop.
std::vector<CellPosition> pathFromGoal(const GridSetup& setup, const Grid& grid) {
    std::vector<CellPosition> path;
    CellPosition at{setup.goalX, setup.goalY};
    path.push_back(at);
    while (!(at.x == setup.startX && at.y == setup.startY) && path.size() <= setup.cellCount()) {
        const Cell& cell = grid.at(at.x, at.y);
        at = CellPosition{cell.parentX, cell.parentY};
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

// The exact route cost of every cell of a path from the goal back to the start, in the path's
// order, added up from the start as the route was built.
std::vector<double> routeTotals(const GridSetup& setup, const std::vector<CellPosition>& path) {
    std::vector<double> totals(path.size(), 0.0);
    RouteSums sums;
    for (std::size_t i = path.size(); i-- > 0;) {
        if (i + 1 < path.size()) {
            const CellPosition& a = path[i + 1];
            const CellPosition& b = path[i];
            sums = sums.plus(setup.at(b.x, b.y).weight, directionBetween(a.x, a.y, b.x, b.y));
        }
        totals[i] = sums.total();
    }
    return totals;
}

// The summary a finished search leaves in its workspace, short of what the cheapest routes
// add: a closed cell keeps its route, so the grid's links and costs are the search's last.
SearchOutcome outcomeOf(const GridSetup& setup, const search::MoveRules& rules,
                        const RunWorkspace& workspace, TraceSummary summary) {
    const Grid& grid = workspace.search.grid();
    const Cell& goal = grid.at(setup.goalX, setup.goalY);
    summary.reached = goal.closed == 1;
    summary.expanded = summary.pops - summary.stale - (summary.reached ? 1 : 0);
    SearchOutcome outcome;
    if (summary.reached) {
        summary.path = pathFromGoal(setup, grid);
        summary.pathCost = rules.countMoves ? storedCostOf(setup, summary.path) : goal.pathCost;
        outcome.pathTotals = routeTotals(setup, summary.path);
        // A path that stops short of the start (a fault) is summed from where it stops.
        summary.exactPathCost = outcome.pathTotals.front();
        for (const CellPosition& at : summary.path) {
            outcome.pathClosedAt.push_back(workspace.firstClose[setup.indexOf(at.x, at.y)]);
        }
    }
    outcome.summary = std::move(summary);
    return outcome;
}

}  // namespace

// Every cell's cheapest route under the rules, from a path-cost search that closes everything
// reachable (its goal lies off the grid, so nothing stops it early): what the summaries need of
// them, the goal's route and every cell's exact cost.
struct CheapestRoutes {
    bool goalClosed = false;
    float goalCost = 0.0f;
    std::vector<CellPosition> path;  // goal back to start
    std::vector<double> totals;      // each cell's exact cheapest cost
};

// One workspace a thread for every search of a run, built when a thread first needs one.
struct RunWorkspaces {
    std::vector<std::unique_ptr<RunWorkspace>> byThread;
};

namespace {

// The exact cost of each cell's route as the cheapest-route search links it: a link is set
// from a closed cell, whose route is final, so its sums are too.
struct SumsLog {
    const GridSetup& setup;
    std::vector<RouteSums>& sums;
    StopCheck stopCheck;
    void operator()(const StepRecord& record) {
        stopCheck();
        if (record.kind == StepParent) {
            const int d = directionBetween(record.parentX, record.parentY, record.x, record.y);
            sums[setup.indexOf(record.x, record.y)] =
                sums[setup.indexOf(record.parentX, record.parentY)].plus(
                    setup.at(record.x, record.y).weight, d);
        }
    }
};

CheapestRoutes cheapestRoutesIn(const GridSetup& setup, search::DiagonalRule diagonals,
                                RunWorkspace& workspace, const std::atomic<bool>* stop = nullptr) {
    search::MoveRules rules;
    rules.diagonals = diagonals;
    std::vector<RouteSums> sums(setup.cellCount());
    SumsLog log{setup, sums, StopCheck(stop)};
    workspace.search.search(setup.startX, setup.startY, -1, -1, pathCostKey, rules, log);
    CheapestRoutes routes;
    routes.totals.resize(setup.cellCount());
    const Grid& grid = workspace.search.grid();
    // A cell no route reaches has no cheapest cost; every cell a route reaches is closed.
    for (std::size_t i = 0; i < setup.cellCount(); ++i) {
        routes.totals[i] =
            grid.cells[i].closed == 1 ? sums[i].total() : std::numeric_limits<double>::quiet_NaN();
    }
    const Cell& goal = grid.at(setup.goalX, setup.goalY);
    routes.goalClosed = goal.closed == 1;
    routes.goalCost = goal.pathCost;
    if (routes.goalClosed) {
        routes.path = pathFromGoal(setup, grid);
    }
    return routes;
}

// The summary a search leaves, held against the cheapest routes: where the search first
// closed a cell of its path above the cell's cheapest cost.
TraceSummary summaryAgainst(const GridSetup& setup, SearchOutcome outcome,
                            const CheapestRoutes& cheapest) {
    TraceSummary& summary = outcome.summary;
    summary.optimalKnown = cheapest.goalClosed;
    if (!summary.optimalKnown) {
        return summary;
    }
    summary.optimalCost = cheapest.goalCost;
    summary.exactOptimalCost = cheapest.totals[setup.indexOf(setup.goalX, setup.goalY)];
    summary.cheapestPath = cheapest.path;
    if (summary.reached) {
        std::int32_t first = -1;
        for (std::size_t i = 0; i < summary.path.size(); ++i) {
            const CellPosition& at = summary.path[i];
            const bool costly =
                outcome.pathTotals[i] > cheapest.totals[setup.indexOf(at.x, at.y)] + kSameCost;
            const std::int32_t closedAt = outcome.pathClosedAt[i];
            if (costly && (first < 0 || closedAt < first)) {
                first = closedAt;
                summary.costlyCloseCost = outcome.pathTotals[i];
                summary.costlyCloseCheapest = cheapest.totals[setup.indexOf(at.x, at.y)];
            }
        }
        summary.firstCostlyClose = first;
    }
    return summary;
}

// The chosen search with every step kept, short of what the cheapest routes add.
SearchOutcome tracedSearch(const GridSetup& setup, const SearchSettings& settings,
                           RunWorkspace& workspace, std::vector<TraceStep>& steps,
                           const std::atomic<bool>* stop = nullptr) {
    assert(setup.hasStart() && setup.hasGoal());
    const SettingsKey key(settings);
    const search::MoveRules rules = moveRulesOf(settings);
    TraceSummary summary;
    CloseCounter counter(workspace, summary);
    TracingLog log{counter, workspace.search.grid(), key, setup.goalX, setup.goalY,
                   steps,   StopCheck(stop)};
    workspace.search.search(setup.startX, setup.startY, setup.goalX, setup.goalY, key, rules, log);
    return outcomeOf(setup, rules, workspace, summary);
}

// Another key's search on the same setup, its steps only counted.
SearchOutcome countedSearch(const GridSetup& setup, const SearchSettings& settings,
                            RunWorkspace& workspace) {
    assert(setup.hasStart() && setup.hasGoal());
    const SettingsKey key(settings);
    const search::MoveRules rules = moveRulesOf(settings);
    TraceSummary summary;
    CloseCounter counter(workspace, summary);
    CountingLog log{counter};
    workspace.search.search(setup.startX, setup.startY, setup.goalX, setup.goalY, key, rules, log);
    return outcomeOf(setup, rules, workspace, summary);
}

// How many searches of a setup may run at once: the machine's threads, at most one a search,
// and no more workspaces than the budget holds, so that threads do not multiply the peak of a
// large grid's run.
std::size_t threadsFor(const GridSetup& setup, std::size_t searches) {
    if (setup.cellCount() < kThreadedCells) {
        return 1;
    }
    const std::size_t perWorkspace =
        setup.cellCount() * (sizeof(Cell) + 2 * sizeof(std::int32_t)) + 1;
    const std::size_t byMemory = std::max<std::size_t>(1, kRunWorkspaceBytes / perWorkspace);
    return std::min({machineThreads(), searches, byMemory});
}

RunWorkspace& workspaceOf(RunWorkspaces& pool, const GridSetup& setup, std::size_t thread) {
    std::unique_ptr<RunWorkspace>& slot = pool.byThread[thread];
    if (!slot) {
        slot = std::make_unique<RunWorkspace>(setup);
    }
    return *slot;
}

Trace traceOf(const GridSetup& setup, const SearchSettings& settings) {
    Trace trace;
    trace.settings = settings;
    trace.setup = setup;
    return trace;
}

// The keys whose search is not the engine's one-sided best-first search: they build their own
// trace and are compared with the one-sided keys.
bool searchesItsOwnWay(const SearchSettings& settings) {
    return usesTwoFrontiers(settings) || usesJumpPoints(settings) || usesDeepening(settings) ||
           usesAnyAngle(settings) || usesReplanning(settings);
}

SearchSettings oneSided(SearchSettings settings) {
    settings.twoFrontiers = false;
    settings.jumpPoints = false;
    settings.iterativeDeepening = false;
    settings.anyAngle = false;
    settings.replanning = false;
    return settings;
}

}  // namespace

const std::vector<double>& cheapestCostsOf(const CheapestRoutes& routes) {
    return routes.totals;
}

TraceStep traceStepOf(StepKind kind, std::int32_t x, std::int32_t y, std::int32_t parentX,
                      std::int32_t parentY, float g, float key, bool stale) {
    TraceStep step;
    step.record = StepRecord{kind, x, y, parentX, parentY};
    step.record.stale = stale;
    step.g = g;
    step.key = key;
    return step;
}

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
    RunWorkspace workspace(setup);
    const CheapestRoutes cheapest = cheapestRoutesIn(setup, settings.diagonals, workspace);
    Trace trace = traceOf(setup, settings);
    trace.summary =
        summaryAgainst(setup, tracedSearch(setup, settings, workspace, trace.steps), cheapest);
    return trace;
}

void summarisePath(Trace& trace) {
    const GridSetup& setup = trace.setup;
    TraceSummary& summary = trace.summary;
    RunWorkspace workspace(setup);
    const CheapestRoutes cheapest = cheapestRoutesIn(setup, trace.settings.diagonals, workspace);
    std::vector<RouteSums> sums(setup.cellCount());
    std::vector<std::int32_t> closedAt(setup.cellCount(), -1);
    if (summary.reached) {
        // The path's own route, from the start on: each move's weight and its rounding.
        Cell from{};
        for (std::size_t i = summary.path.size(); i-- > 1;) {
            const CellPosition& a = summary.path[i];
            const CellPosition& b = summary.path[i - 1];
            const int d = directionBetween(a.x, a.y, b.x, b.y);
            sums[setup.indexOf(b.x, b.y)] =
                sums[setup.indexOf(a.x, a.y)].plus(setup.at(b.x, b.y).weight, d);
            Cell entered{};
            entered.terrainCost = setup.at(b.x, b.y).weight;
            from.pathCost = static_cast<float>(costOfStep(from, entered, d));
        }
        summary.pathCost = from.pathCost;
        summary.exactPathCost = sums[setup.indexOf(setup.goalX, setup.goalY)].total();
        // Whichever search closed a cell first.
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const TraceRecord& record = trace.steps[i].record;
            const std::size_t cell = setup.indexOf(record.x, record.y);
            if (record.kind == StepClose && !record.stale && closedAt[cell] < 0) {
                closedAt[cell] = static_cast<std::int32_t>(i);
            }
        }
    }
    summary.optimalKnown = cheapest.goalClosed;
    if (summary.optimalKnown) {
        summary.optimalCost = cheapest.goalCost;
        summary.exactOptimalCost = cheapest.totals[setup.indexOf(setup.goalX, setup.goalY)];
        summary.cheapestPath = cheapest.path;
    }
    if (summary.reached && summary.optimalKnown) {
        // Only closed cells can name their record; a path dearer than the cheapest always has
        // one, the goal at the latest.
        std::int32_t first = -1;
        for (const CellPosition& at : summary.path) {
            const std::size_t cell = setup.indexOf(at.x, at.y);
            const bool costly = sums[cell].total() > cheapest.totals[cell] + kSameCost;
            if (costly && closedAt[cell] >= 0 && (first < 0 || closedAt[cell] < first)) {
                first = closedAt[cell];
                summary.costlyCloseCost = sums[cell].total();
                summary.costlyCloseCheapest = cheapest.totals[cell];
            }
        }
        summary.firstCostlyClose = first;
    }
}

TraceSummary summariseSearch(const GridSetup& setup, const SearchSettings& settings) {
    if (searchesItsOwnWay(settings)) {
        return buildTrace(setup, settings).summary;
    }
    RunWorkspace workspace(setup);
    const CheapestRoutes cheapest = cheapestRoutesIn(setup, settings.diagonals, workspace);
    return summaryAgainst(setup, countedSearch(setup, settings, workspace), cheapest);
}

TracedRun buildTraceFirst(const GridSetup& setup, const SearchSettings& settings,
                          const std::atomic<bool>* stop) {
    if (searchesItsOwnWay(settings)) {
        // Its own search, and beside it what the comparison of the one-sided keys reuses.
        TracedRun run;
        run.trace = buildTrace(setup, settings);
        run.workspaces = std::make_shared<RunWorkspaces>();
        run.workspaces->byThread.resize(threadsFor(setup, kSearchChoiceCount));
        run.cheapest = std::make_shared<CheapestRoutes>(cheapestRoutesIn(
            setup, settings.diagonals, workspaceOf(*run.workspaces, setup, 0), stop));
        return run;
    }
    TracedRun run;
    run.trace = traceOf(setup, settings);
    run.workspaces = std::make_shared<RunWorkspaces>();
    run.workspaces->byThread.resize(threadsFor(setup, kSearchChoiceCount));
    auto cheapest = std::make_shared<CheapestRoutes>();
    SearchOutcome chosen;
    // The cheapest routes and the chosen search are independent until the summary is made.
    runTasks(2, run.workspaces->byThread.size(), [&](std::size_t task, std::size_t thread) {
        RunWorkspace& workspace = workspaceOf(*run.workspaces, setup, thread);
        if (task == 0) {
            *cheapest = cheapestRoutesIn(setup, settings.diagonals, workspace, stop);
        } else {
            chosen = tracedSearch(setup, settings, workspace, run.trace.steps, stop);
        }
    });
    run.trace.summary = summaryAgainst(setup, std::move(chosen), *cheapest);
    run.cheapest = std::move(cheapest);
    return run;
}

Comparison buildComparison(const TracedRun& run, const std::atomic<bool>* stop) {
    const GridSetup& setup = run.trace.setup;
    const SearchSettings& settings = run.trace.settings;
    const CheapestRoutes& cheapest = *run.cheapest;
    const TraceSummary& chosen = run.trace.summary;
    RunWorkspaces& pool = *run.workspaces;
    Comparison comparison{};
    std::vector<std::size_t> others;
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        if (kSearchKinds[i].choice == settings.choice && !searchesItsOwnWay(settings)) {
            comparison[static_cast<std::size_t>(i)] = chosen;
        } else {
            others.push_back(static_cast<std::size_t>(i));
        }
    }
    runTasks(others.size(), pool.byThread.size(), [&](std::size_t task, std::size_t thread) {
        if (stop != nullptr && stop->load()) {
            return;
        }
        SearchSettings other = oneSided(settings);
        other.choice = kSearchKinds[others[task]].choice;
        comparison[others[task]] = summaryAgainst(
            setup, countedSearch(setup, other, workspaceOf(pool, setup, thread)), cheapest);
    });
    return comparison;
}

TracedComparison buildTraceAndComparison(const GridSetup& setup, const SearchSettings& settings) {
    TracedRun run = buildTraceFirst(setup, settings);
    TracedComparison result;
    result.comparison = buildComparison(run);
    result.trace = std::move(run.trace);
    return result;
}

}  // namespace explorer
