// planRoute against a textbook A* and Boost Graph's astar_search on the same grids and queries:
// the stealth map's 100 x 75 cells (open, six-level terrain, maze, walled-in goal) and square
// six-level grids from 64 to 2048 a side. Before any timing, the three must agree on the cost
// of every path; a mismatch is printed and the program fails. Allocations of the planner are
// counted per planning.
#include "alloc_counter.h"
#include "bench_grids.h"
#include "boost_astar.h"
#include "textbook_astar.h"

#include "binary_heap.h"
#include "grid.h"
#include "grid_search.h"
#include "heap_entry.h"
#include "route_planner.h"
#include "search_keys.h"
#include "step_log.h"
#include "terrain_map.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Workload {
    std::string name;
    std::unique_ptr<Grid> grid;
    Query query;
    std::unique_ptr<BoostGridAStar> boostGraph;

    // Filled by the check that runs before the benchmarks.
    double plannerCost = -1.0;
    std::int64_t plannerExpanded = 0;
    std::int64_t pathSteps = 0;
    std::int64_t firstHeapArrays = 0;
    std::int64_t firstOther = 0;
    std::int64_t repeatHeapArrays = 0;
    std::int64_t repeatOther = 0;
    std::int32_t heapSlots = 0;  // the open list's capacity after the first planning

    // The planner's open-list traffic, counted through the logged search (see countOpenList);
    // -1 where it was not counted.
    std::int64_t pushes = -1;
    std::int64_t pops = -1;
    std::int64_t stale = -1;
    std::int64_t takeOvers = -1;
};

std::vector<Workload> workloads;

// The planner's open list starts with 1025 slots of HeapEntry and doubles.
constexpr std::size_t kPlannerHeapSlots = 1025;

void addWorkload(const std::string& name, std::unique_ptr<Grid> grid, Query query) {
    Workload workload;
    workload.name = name;
    workload.grid = std::move(grid);
    workload.query = query;
    workloads.push_back(std::move(workload));
}

void makeWorkloads() {
    constexpr std::int32_t kW = 100;
    constexpr std::int32_t kH = 75;
    {
        auto grid = std::make_unique<Grid>(kW, kH);
        fillOpen(*grid, 1.0f);
        addWorkload("map_open", std::move(grid), {0, 0, kW - 1, kH - 1});
    }
    {
        auto grid = std::make_unique<Grid>(kW, kH);
        fillSixLevels(*grid, 0x57EA17);
        clearAround(*grid, 0, 0, 4.0f);
        clearAround(*grid, kW - 1, kH - 1, 4.0f);
        addWorkload("map_six_levels", std::move(grid), {0, 0, kW - 1, kH - 1});
    }
    {
        auto grid = std::make_unique<Grid>(kW, kH);
        carveMaze(*grid, 0x3A2E, 4.0f, 24.0f);
        addWorkload("map_maze", std::move(grid), {1, 1, 97, 73});
    }
    {
        // The worst case of a planning: the goal is walled in, every reachable cell is expanded.
        auto grid = std::make_unique<Grid>(kW, kH);
        fillSixLevels(*grid, 0x57EA17);
        clearAround(*grid, 0, 0, 4.0f);
        clearAround(*grid, 50, 37, 4.0f);
        wallIn(*grid, 50, 37, 24.0f);
        addWorkload("map_walled_goal", std::move(grid), {0, 0, 50, 37});
    }
    for (std::int32_t side = 64; side <= 2048; side *= 2) {
        auto grid = std::make_unique<Grid>(side, side);
        fillSixLevels(*grid, 0x5CA1E000u + static_cast<std::uint32_t>(side));
        clearAround(*grid, 0, 0, 4.0f);
        clearAround(*grid, side - 1, side - 1, 4.0f);
        addWorkload("square_" + std::to_string(side), std::move(grid), {0, 0, side - 1, side - 1});
    }
}

// The planner's result: the goal's stored path cost, or -1 when its parent link was never set
// (the goal equal to the start is not among the workloads). Counts the steps of the parent
// chain and, when asked, adds up the costs of those steps again in double.
double plannerResult(const Grid& grid, const Query& query, std::int64_t* steps,
                     double* chainCost = nullptr) {
    const Cell& goal = grid.at(query.goalX, query.goalY);
    *steps = 0;
    if (chainCost != nullptr) {
        *chainCost = -1.0;
    }
    if (goal.parentX == -1) {
        return -1.0;
    }
    double sum = 0.0;
    std::int32_t x = query.goalX;
    std::int32_t y = query.goalY;
    const std::int64_t limit = static_cast<std::int64_t>(grid.width) * grid.height;
    while ((x != query.startX || y != query.startY) && *steps <= limit) {
        const Cell& cell = grid.at(x, y);
        const bool diagonal = cell.parentX != x && cell.parentY != y;
        sum += static_cast<double>(cell.terrainCost) * (diagonal ? kStepCosts[4] : kStepCosts[0]);
        x = cell.parentX;
        y = cell.parentY;
        ++*steps;
    }
    if (chainCost != nullptr) {
        *chainCost = sum;
    }
    return goal.pathCost;
}

std::int64_t otherAllocations(const AllocationTally& tally, std::int64_t heapArrays) {
    return tally.total - heapArrays;
}

bool bothOrNeither(double a, double b) {
    return (a < 0.0) == (b < 0.0);
}

// Costs of the same path: the planner's stored 32-bit sum against the same steps added in
// double. Each stored addition rounds by at most half a unit in the last place of the sum.
bool storedSumAgrees(double stored, double exact, std::int64_t steps) {
    if (stored < 0.0 || exact < 0.0) {
        return bothOrNeither(stored, exact);
    }
    return std::fabs(stored - exact) <=
           exact * static_cast<double>(steps + 1) * std::ldexp(1.0, -24);
}

// Optimal costs found by different searches, all added in double. The planner may take a
// route that is dearer by its rounding only, hence the relative slack.
bool optimaAgree(double a, double b) {
    if (a < 0.0 || b < 0.0) {
        return bothOrNeither(a, b);
    }
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, b);
}

// Grids up to this many cells have their open-list traffic counted; the log of a larger one
// would hold millions of nodes.
constexpr std::int64_t kCountedCells = 65536;

// Counts what planRoute does with its open list without a second copy of its loop: the demos'
// search with the A* key is the same search (the same key arithmetic, the same order of
// neighbours, the same stop at the goal) and logs every step. It runs on a copy of the grid,
// and counts only when it leaves every cell's closed flag, cost and link exactly as planRoute
// left them. Pushes: the start and one per parent record; pops: one per close record; stale:
// pops that closed nothing; take-overs: parent records after a cell's first.
void countOpenList(Workload& w) {
    const Grid& planned = *w.grid;
    const std::int64_t cells = static_cast<std::int64_t>(planned.width) * planned.height;
    if (cells > kCountedCells) {
        return;
    }
    Grid copy(planned.width, planned.height);
    std::copy(planned.cells, planned.cells + cells, copy.cells);
    const Query& q = w.query;
    searchGrid(copy, q.startX, q.startY, q.goalX, q.goalY, astarKey);
    std::int64_t opens = 0;
    std::int64_t closes = 0;
    std::int64_t parents = 0;
    while (stepLog.count > 0) {
        const std::int32_t kind = stepLog.head->value.kind;
        opens += kind == StepOpen ? 1 : 0;
        closes += kind == StepClose ? 1 : 0;
        parents += kind == StepParent ? 1 : 0;
        stepLog.popFront();
    }
    for (std::int64_t i = 0; i < cells; ++i) {
        const Cell& a = planned.cells[i];
        const Cell& b = copy.cells[i];
        if (a.closed != b.closed || std::memcmp(&a.pathCost, &b.pathCost, sizeof a.pathCost) != 0 ||
            a.parentX != b.parentX || a.parentY != b.parentY) {
            std::fprintf(stderr,
                         "planner_bench: %s: the logged search differs from planRoute at "
                         "cell %lld; its traffic is not counted\n",
                         w.name.c_str(), static_cast<long long>(i));
            return;
        }
    }
    w.pushes = 1 + parents;
    w.pops = closes;
    w.stale = closes - countClosed(planned);
    w.takeOvers = parents - (opens - 1);
}

bool checkWorkload(Workload& w) {
    Grid& grid = *w.grid;
    const Query& q = w.query;
    {
        AllocationScope scope;
        planRoute(grid, q.startX, q.startY, q.goalX, q.goalY);
        const AllocationTally& tally = scope.stop();
        w.firstHeapArrays =
            allocationsOfDoublingArrays(tally, sizeof(HeapEntry), kPlannerHeapSlots);
        w.firstOther = otherAllocations(tally, w.firstHeapArrays);
        w.heapSlots = stealth::plannerHeapInUse()->capacity;
    }
    {
        AllocationScope scope;
        planRoute(grid, q.startX, q.startY, q.goalX, q.goalY);
        const AllocationTally& tally = scope.stop();
        w.repeatHeapArrays =
            allocationsOfDoublingArrays(tally, sizeof(HeapEntry), kPlannerHeapSlots);
        w.repeatOther = otherAllocations(tally, w.repeatHeapArrays);
    }
    double chainCost = -1.0;
    w.plannerCost = plannerResult(grid, q, &w.pathSteps, &chainCost);
    w.plannerExpanded = countClosed(grid);

    countOpenList(w);

    TextbookAStar textbook;
    const double textbookCost = textbook.search(grid, q);
    w.boostGraph = std::make_unique<BoostGridAStar>(grid);
    const double boostCost = w.boostGraph->search(q);

    const bool ok = storedSumAgrees(w.plannerCost, chainCost, w.pathSteps) &&
                    optimaAgree(chainCost, boostCost) && optimaAgree(chainCost, textbookCost) &&
                    optimaAgree(textbookCost, boostCost);
    char line[320];
    std::snprintf(line, sizeof line,
                  "planRoute %.6f (its path added in double: %.6f), textbook %.6f, boost %.6f; "
                  "expanded %lld / %lld / %lld; %s",
                  w.plannerCost, chainCost, textbookCost, boostCost,
                  static_cast<long long>(w.plannerExpanded),
                  static_cast<long long>(textbook.expanded()),
                  static_cast<long long>(w.boostGraph->expanded()), ok ? "equal" : "MISMATCH");
    benchmark::AddCustomContext("cost_check/" + w.name, line);
    if (!ok) {
        std::fprintf(stderr, "\n*** PATH COST MISMATCH on %s: %s ***\n\n", w.name.c_str(), line);
    } else {
        std::fprintf(stderr, "check %-16s %s\n", w.name.c_str(), line);
    }
    return ok;
}

void benchPlanner(benchmark::State& state, Workload* w) {
    Grid& grid = *w->grid;
    const Query& q = w->query;
    for (auto _ : state) {
        planRoute(grid, q.startX, q.startY, q.goalX, q.goalY);
    }
    std::int64_t steps = 0;
    const double cost = plannerResult(grid, q, &steps);
    if (cost != w->plannerCost) {
        state.SkipWithError("planRoute gave a different cost than in the check");
    }
    state.counters["expanded"] = static_cast<double>(countClosed(grid));
    state.counters["cells"] = static_cast<double>(grid.width) * grid.height;
    state.counters["cost"] = cost;
    state.counters["allocs_first_heap"] = static_cast<double>(w->firstHeapArrays);
    state.counters["allocs_first_other"] = static_cast<double>(w->firstOther);
    state.counters["allocs_repeat"] = static_cast<double>(w->repeatHeapArrays + w->repeatOther);
    state.counters["heap_slots"] = static_cast<double>(w->heapSlots);
    state.counters["cell_bytes"] = static_cast<double>(sizeof(Cell));
    if (w->pushes >= 0) {
        state.counters["pushes"] = static_cast<double>(w->pushes);
        state.counters["pops"] = static_cast<double>(w->pops);
        state.counters["stale"] = static_cast<double>(w->stale);
        state.counters["take_overs"] = static_cast<double>(w->takeOvers);
    }
}

// Times a peer's search of the workload's query, after counting the allocations of one search.
template <typename Search, typename Expanded>
void timePeer(benchmark::State& state, const Workload& w, Search search, Expanded expanded) {
    std::int64_t allocations = 0;
    {
        AllocationScope scope;
        search();
        allocations = scope.stop().total;
    }
    double cost = 0.0;
    for (auto _ : state) {
        cost = search();
        benchmark::DoNotOptimize(cost);
    }
    state.counters["expanded"] = static_cast<double>(expanded());
    state.counters["cells"] = static_cast<double>(w.grid->width) * w.grid->height;
    state.counters["cost"] = cost;
    state.counters["allocs_repeat"] = static_cast<double>(allocations);
}

void benchTextbook(benchmark::State& state, Workload* w) {
    TextbookAStar textbook;
    // The first search sizes its arrays; the counted and timed ones reuse them.
    textbook.search(*w->grid, w->query);
    timePeer(
        state, *w, [&] { return textbook.search(*w->grid, w->query); },
        [&] { return textbook.expanded(); });
    state.counters["pushes"] = static_cast<double>(textbook.pushes());
    state.counters["pops"] = static_cast<double>(textbook.pops());
}

void benchBoost(benchmark::State& state, Workload* w) {
    BoostGridAStar& boost = *w->boostGraph;
    timePeer(
        state, *w, [&] { return boost.search(w->query); }, [&] { return boost.expanded(); });
}

// The part of every planning that does not depend on the query: the reset of all cells.
void benchReset(benchmark::State& state, Workload* w) {
    for (auto _ : state) {
        resetForPlanning(*w->grid);
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = static_cast<double>(w->grid->width) * w->grid->height;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    makeWorkloads();
    bool allEqual = true;
    for (Workload& w : workloads) {
        allEqual = checkWorkload(w) && allEqual;
    }
    if (!allEqual) {
        std::fprintf(stderr, "planner_bench: the three searches disagree; no timing is run\n");
        return 1;
    }
    for (Workload& w : workloads) {
        benchmark::RegisterBenchmark(("planRoute/" + w.name).c_str(), benchPlanner, &w)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("textbook/" + w.name).c_str(), benchTextbook, &w)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("boost/" + w.name).c_str(), benchBoost, &w)
            ->Unit(benchmark::kMicrosecond);
        // The reset depends on the grid's size alone.
        if (w.name == "map_open" || w.name.rfind("square_", 0) == 0) {
            benchmark::RegisterBenchmark(("resetForPlanning/" + w.name).c_str(), benchReset, &w)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
