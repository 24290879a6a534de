// planRoute against a textbook A* (its costs in double, and in 32-bit floats as the planner
// stores them) and Boost Graph's astar_search on the same grids and queries: the stealth map's
// 100 x 75 cells (open, six-level terrain, maze, walled-in goal) and square six-level grids
// from 64 to 2048 a side. Each benchmark times a rotation of queries, mirrored and shifted
// starts and goals over several maps of its kind, so that the processor cannot learn one
// search by heart: an iteration plans every query of the rotation once. Before any timing the
// searches must agree on the cost of every path; a mismatch is printed and the program fails.
// Allocations of the planner are counted over a rotation.
#include "alloc_counter.h"
#include "bench_grids.h"
#include "boost_astar.h"
#include "path_check.h"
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
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One query of a rotation, on one of the workload's grids.
struct Planning {
    Grid* grid;
    BoostGridAStar* boost;
    Query query;
    double plannerCost = -1.0;  // filled by the check
};

struct Workload {
    std::string name;
    std::vector<std::unique_ptr<Grid>> grids;
    std::vector<std::unique_ptr<BoostGridAStar>> boostGraphs;  // one per grid
    std::vector<Planning> rotation;

    // Sums over the rotation, filled by the check that runs before the benchmarks.
    std::int64_t plannerExpanded = 0;
    std::int64_t firstHeapArrays = 0;
    std::int64_t firstOther = 0;
    std::int64_t repeatHeapArrays = 0;
    std::int64_t repeatOther = 0;
    std::int32_t heapSlots = 0;  // the open list's capacity after the first rotation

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

// Adds a grid and its queries to the workload.
void addGrid(Workload& workload, std::unique_ptr<Grid> grid, const std::vector<Query>& queries) {
    workload.boostGraphs.push_back(std::make_unique<BoostGridAStar>(*grid));
    for (const Query& q : queries) {
        workload.rotation.push_back(Planning{grid.get(), workload.boostGraphs.back().get(), q});
    }
    workload.grids.push_back(std::move(grid));
}

// A six-level grid with every start and goal of the queries cleared around.
std::unique_ptr<Grid> sixLevelGrid(std::int32_t width, std::int32_t height, std::uint64_t seed,
                                   const std::vector<Query>& queries) {
    auto grid = std::make_unique<Grid>(width, height);
    fillSixLevels(*grid, seed);
    for (const Query& q : queries) {
        clearAround(*grid, q.startX, q.startY, 4.0f);
        clearAround(*grid, q.goalX, q.goalY, 4.0f);
    }
    return grid;
}

void makeWorkloads() {
    constexpr std::int32_t kW = 100;
    constexpr std::int32_t kH = 75;
    const Span map{0, 0, kW - 1, kH - 1};
    {
        Workload w;
        w.name = "map_open";
        for (const auto& [inX, inY, outX, outY] :
             {std::array<std::int32_t, 4>{0, 0, 0, 0}, std::array<std::int32_t, 4>{3, 1, 6, 4}}) {
            auto grid = std::make_unique<Grid>(kW, kH);
            fillOpen(*grid, 1.0f);
            addGrid(w, std::move(grid), mirroredQueries(map, inX, inY, outX, outY));
        }
        workloads.push_back(std::move(w));
    }
    {
        Workload w;
        w.name = "map_six_levels";
        const std::vector<Query> corners = mirroredQueries(map, 0, 0, 0, 0);
        const std::vector<Query> shifted = mirroredQueries(map, 4, 2, 2, 5);
        addGrid(w, sixLevelGrid(kW, kH, 0x57EA17, corners), corners);
        addGrid(w, sixLevelGrid(kW, kH, 0x57EA18, shifted), shifted);
        workloads.push_back(std::move(w));
    }
    {
        // Passages lie on odd columns and rows, 1 to 97 and 1 to 73.
        Workload w;
        w.name = "map_maze";
        const Span passages{1, 1, 97, 73};
        auto first = std::make_unique<Grid>(kW, kH);
        carveMaze(*first, 0x3A2E, 4.0f, 24.0f);
        addGrid(w, std::move(first), mirroredQueries(passages, 0, 0, 0, 0));
        auto second = std::make_unique<Grid>(kW, kH);
        carveMaze(*second, 0x3A2F, 4.0f, 24.0f);
        addGrid(w, std::move(second), mirroredQueries(passages, 4, 2, 2, 6));
        workloads.push_back(std::move(w));
    }
    {
        // The worst case of a planning: the goal is walled in, every reachable cell is
        // expanded. Each grid walls in the four goals of its queries.
        Workload w;
        w.name = "map_walled_goal";
        const std::uint64_t seeds[2] = {0x57EA17, 0x57EA19};
        const std::vector<Query> rotations[2] = {mirroredQueries(map, 0, 0, 30, 20),
                                                 mirroredQueries(map, 2, 3, 38, 25)};
        for (int k = 0; k < 2; ++k) {
            auto grid = sixLevelGrid(kW, kH, seeds[k], rotations[k]);
            for (const Query& q : rotations[k]) {
                wallIn(*grid, q.goalX, q.goalY, 24.0f);
            }
            addGrid(w, std::move(grid), rotations[k]);
        }
        workloads.push_back(std::move(w));
    }
    for (std::int32_t side = 64; side <= 2048; side *= 2) {
        // Two maps while they are small; from 1024 a side one, for the memory and the time.
        Workload w;
        w.name = "square_" + std::to_string(side);
        const Span square{0, 0, side - 1, side - 1};
        const std::vector<Query> corners = mirroredQueries(square, 0, 0, 0, 0);
        addGrid(w,
                sixLevelGrid(side, side, 0x5CA1E000u + static_cast<std::uint32_t>(side), corners),
                corners);
        if (side <= 512) {
            const std::vector<Query> shifted = mirroredQueries(square, 3, 1, 1, 4);
            addGrid(
                w,
                sixLevelGrid(side, side, 0x5CA1F000u + static_cast<std::uint32_t>(side), shifted),
                shifted);
        }
        workloads.push_back(std::move(w));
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

void planOnce(const Planning& p) {
    planRoute(*p.grid, p.query.startX, p.query.startY, p.query.goalX, p.query.goalY);
}

bool bothOrNeither(double a, double b) {
    return (a < 0.0) == (b < 0.0);
}

// Costs of the same path: a stored 32-bit sum against the same steps added in double. Each
// stored addition rounds by at most half a unit in the last place of the sum.
bool storedSumAgrees(double stored, double exact, std::int64_t steps) {
    if (stored < 0.0 || exact < 0.0) {
        return bothOrNeither(stored, exact);
    }
    return std::fabs(stored - exact) <=
           exact * static_cast<double>(steps + 1) * std::ldexp(1.0, -24);
}

// Optimal costs found by different searches, all added in double. A search that stores 32-bit
// costs may take a route that is dearer by its rounding only, hence the relative slack.
bool optimaAgree(double a, double b) {
    if (a < 0.0 || b < 0.0) {
        return bothOrNeither(a, b);
    }
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, b);
}

// Grids up to this many cells have their open-list traffic counted; the log of a larger one
// would hold millions of nodes.
constexpr std::int64_t kCountedCells = 65536;

struct Traffic {
    std::int64_t pushes = 0;
    std::int64_t pops = 0;
    std::int64_t stale = 0;
    std::int64_t takeOvers = 0;
};

// Counts what planRoute did with its open list in the planning just made, without a second
// copy of its loop: the demos' search with the A* key is the same search (the same key
// arithmetic, the same order of neighbours, the same stop at the goal) and logs every step. It
// runs on a copy of the grid, and counts only when it leaves every cell's closed flag, cost and
// link exactly as planRoute left them. Pushes: the start and one per parent record; pops: one
// per close record; stale: pops that closed nothing; take-overs: parent records after a cell's
// first. False when it was not counted.
bool countOpenList(const std::string& name, const Planning& p, Traffic* traffic) {
    const Grid& planned = *p.grid;
    const std::int64_t cells = static_cast<std::int64_t>(planned.width) * planned.height;
    if (cells > kCountedCells) {
        return false;
    }
    Grid copy(planned.width, planned.height);
    std::copy(planned.cells, planned.cells + cells, copy.cells);
    const Query& q = p.query;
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
                         name.c_str(), static_cast<long long>(i));
            return false;
        }
    }
    traffic->pushes += 1 + parents;
    traffic->pops += closes;
    traffic->stale += closes - countClosed(planned);
    traffic->takeOvers += parents - (opens - 1);
    return true;
}

// Plans the whole rotation once inside an allocation scope; gives the heap's arrays and the
// other allocations.
void countRotationAllocations(const Workload& w, std::int64_t* heapArrays, std::int64_t* other) {
    AllocationScope scope;
    for (const Planning& p : w.rotation) {
        planOnce(p);
    }
    const AllocationTally& tally = scope.stop();
    *heapArrays = allocationsOfDoublingArrays(tally, sizeof(HeapEntry), kPlannerHeapSlots);
    *other = tally.total - *heapArrays;
}

struct CheckTotals {
    std::int64_t textbook = 0;
    std::int64_t textbookFloat = 0;
    std::int64_t boost = 0;
    double lowest = -1.0;
    double highest = -1.0;
    std::int64_t unreachable = 0;
};

// Checks one query: planRoute's stored cost against its own path added in double, that sum and
// the float textbook's path against Boost's and the double textbook's optimum.
bool checkPlanning(const std::string& name, std::size_t index, Planning& p, Traffic* traffic,
                   bool* counted, CheckTotals* totals, std::int64_t* expanded) {
    const Grid& grid = *p.grid;
    const Query& q = p.query;
    planOnce(p);
    std::int64_t steps = 0;
    double chainCost = -1.0;
    p.plannerCost = plannerResult(grid, q, &steps, &chainCost);
    *expanded += countClosed(grid);
    if (*counted) {
        *counted = countOpenList(name, p, traffic);
    }

    TextbookAStar textbook;
    const double textbookCost = textbook.search(grid, q);
    TextbookAStarFloat textbookFloat;
    const double floatCost = textbookFloat.search(grid, q);
    std::int64_t floatSteps = 0;
    const double floatChain = textbookFloat.pathCostInDouble(grid, q, &floatSteps);
    const double boostCost = p.boost->search(q);
    totals->textbook += textbook.expanded();
    totals->textbookFloat += textbookFloat.expanded();
    totals->boost += p.boost->expanded();

    // Each step of both paths must be a move the planner may make, not only sum to the cost.
    const PathWalk plannerWalk = walkGridPath(grid, q, search::DiagonalRule::Always);
    const PathWalk floatWalk =
        walkParentArray(grid, q, search::DiagonalRule::Always, textbookFloat.parents());
    if (!plannerWalk.legal || !floatWalk.legal) {
        std::fprintf(
            stderr,
            "\n*** ILLEGAL PATH on %s, query %zu: planRoute: %s; textbook float: %s ***\n\n",
            name.c_str(), index, plannerWalk.legal ? "legal" : plannerWalk.fault,
            floatWalk.legal ? "legal" : floatWalk.fault);
    }
    const bool ok = plannerWalk.legal && floatWalk.legal && plannerWalk.cost == chainCost &&
                    floatWalk.cost == floatChain &&
                    storedSumAgrees(p.plannerCost, chainCost, steps) &&
                    storedSumAgrees(floatCost, floatChain, floatSteps) &&
                    optimaAgree(chainCost, boostCost) && optimaAgree(chainCost, textbookCost) &&
                    optimaAgree(floatChain, boostCost) && optimaAgree(textbookCost, boostCost);
    if (!ok) {
        std::fprintf(stderr,
                     "\n*** PATH COST MISMATCH on %s, query %zu (%d,%d to %d,%d): planRoute %.6f "
                     "(its path in double %.6f), textbook %.6f, textbook float %.6f (its path in "
                     "double %.6f), boost %.6f ***\n\n",
                     name.c_str(), index, q.startX, q.startY, q.goalX, q.goalY, p.plannerCost,
                     chainCost, textbookCost, floatCost, floatChain, boostCost);
    }
    if (boostCost < 0.0) {
        ++totals->unreachable;
    } else {
        totals->lowest = totals->lowest < 0.0 ? boostCost : std::min(totals->lowest, boostCost);
        totals->highest = std::max(totals->highest, boostCost);
    }
    return ok;
}

bool checkWorkload(Workload& w) {
    countRotationAllocations(w, &w.firstHeapArrays, &w.firstOther);
    w.heapSlots = stealth::plannerHeapInUse()->capacity;
    countRotationAllocations(w, &w.repeatHeapArrays, &w.repeatOther);

    Traffic traffic;
    bool counted = true;
    CheckTotals totals;
    bool ok = true;
    w.plannerExpanded = 0;
    for (std::size_t i = 0; i < w.rotation.size(); ++i) {
        ok = checkPlanning(w.name, i, w.rotation[i], &traffic, &counted, &totals,
                           &w.plannerExpanded) &&
             ok;
    }
    if (counted) {
        w.pushes = traffic.pushes;
        w.pops = traffic.pops;
        w.stale = traffic.stale;
        w.takeOvers = traffic.takeOvers;
    }
    char line[400];
    std::snprintf(
        line, sizeof line,
        "%zu queries on %zu maps, %s; optimal costs %.6f to %.6f%s; expanded in all "
        "%lld / %lld / %lld / %lld",
        w.rotation.size(), w.grids.size(), ok ? "all equal" : "MISMATCH", totals.lowest,
        totals.highest,
        totals.unreachable > 0
            ? (", " + std::to_string(totals.unreachable) + " unreachable").c_str()
            : "",
        static_cast<long long>(w.plannerExpanded), static_cast<long long>(totals.textbook),
        static_cast<long long>(totals.textbookFloat), static_cast<long long>(totals.boost));
    benchmark::AddCustomContext("cost_check/" + w.name, line);
    std::fprintf(stderr, "check %-16s %s\n", w.name.c_str(), line);
    return ok;
}

void setRotationCounters(benchmark::State& state, const Workload& w) {
    state.counters["queries"] = static_cast<double>(w.rotation.size());
    state.counters["maps"] = static_cast<double>(w.grids.size());
    state.counters["cells"] = static_cast<double>(w.grids.front()->width) * w.grids.front()->height;
}

void benchPlanner(benchmark::State& state, Workload* w) {
    for (auto _ : state) {
        for (const Planning& p : w->rotation) {
            planOnce(p);
        }
    }
    // Every query once more, untimed: the costs must be the check's.
    for (const Planning& p : w->rotation) {
        planOnce(p);
        std::int64_t steps = 0;
        if (plannerResult(*p.grid, p.query, &steps) != p.plannerCost) {
            state.SkipWithError("planRoute gave a different cost than in the check");
        }
    }
    setRotationCounters(state, *w);
    state.counters["expanded"] = static_cast<double>(w->plannerExpanded);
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

// Times a peer over the rotation: search(p) plans one query and gives its cost; after(p) is
// called once per query of the first, untimed rotation (the peer's counts of that search).
template <typename Search, typename After>
void timePeer(benchmark::State& state, const Workload& w, Search search, After after) {
    // The first rotation sizes the peer's arrays; the counted and timed ones reuse them.
    for (const Planning& p : w.rotation) {
        search(p);
        after(p);
    }
    std::int64_t allocations = 0;
    {
        AllocationScope scope;
        for (const Planning& p : w.rotation) {
            search(p);
        }
        allocations = scope.stop().total;
    }
    for (auto _ : state) {
        for (const Planning& p : w.rotation) {
            double cost = search(p);
            benchmark::DoNotOptimize(cost);
        }
    }
    setRotationCounters(state, w);
    state.counters["allocs_repeat"] = static_cast<double>(allocations);
}

template <typename Textbook>
void benchTextbookOf(benchmark::State& state, Workload* w) {
    Textbook textbook;
    std::int64_t expanded = 0;
    std::int64_t pushes = 0;
    std::int64_t pops = 0;
    timePeer(
        state, *w, [&](const Planning& p) { return textbook.search(*p.grid, p.query); },
        [&](const Planning&) {
            expanded += textbook.expanded();
            pushes += textbook.pushes();
            pops += textbook.pops();
        });
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["pushes"] = static_cast<double>(pushes);
    state.counters["pops"] = static_cast<double>(pops);
}

void benchBoost(benchmark::State& state, Workload* w) {
    std::int64_t expanded = 0;
    timePeer(
        state, *w, [](const Planning& p) { return p.boost->search(p.query); },
        [&](const Planning& p) { expanded += p.boost->expanded(); });
    state.counters["expanded"] = static_cast<double>(expanded);
}

// The part of every planning that does not depend on the query: the reset of all cells, one
// per query of the rotation so that it reads against the plannings' times.
void benchReset(benchmark::State& state, Workload* w) {
    for (auto _ : state) {
        for (const Planning& p : w->rotation) {
            resetForPlanning(*p.grid);
            benchmark::ClobberMemory();
        }
    }
    setRotationCounters(state, *w);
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
        std::fprintf(stderr, "planner_bench: the searches disagree; no timing is run\n");
        return 1;
    }
    for (Workload& w : workloads) {
        benchmark::RegisterBenchmark(("planRoute/" + w.name).c_str(), benchPlanner, &w)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("textbook/" + w.name).c_str(), benchTextbookOf<TextbookAStar>,
                                     &w)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("textbook_float/" + w.name).c_str(),
                                     benchTextbookOf<TextbookAStarFloat>, &w)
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
