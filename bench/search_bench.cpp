// searchGrid on the demos' 32 x 20 grid: open ground, a maze, painted terrain and a goal walled
// in, each a rotation of eight searches (two grids of the kind, four mirrored queries on each)
// so that the processor cannot learn one by heart. Built once per search variant, since each
// program links exactly one searchKey; the variant's name comes from the build. The step log is
// drained after every rotation outside the timing, so the time is the searches' own, their log
// appends included.
#include "alloc_counter.h"
#include "bench_grids.h"
#include "path_check.h"

#include "grid.h"
#include "grid_search.h"
#include "heap_entry.h"
#include "linked_list.h"
#include "step_log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef PATHDEMO_BENCH_VARIANT
#error "PATHDEMO_BENCH_VARIANT names the search variant this program links"
#endif

namespace {

constexpr std::int32_t kGridWidth = 32;
constexpr std::int32_t kGridHeight = 20;
constexpr float kWall = 10.0f;
// searchGrid builds its open list with room for 1024 entries: 1025 slots.
constexpr std::size_t kSearchHeapSlots = 1025;

// One search of a rotation.
struct Search {
    Grid* grid;
    Query query;
};

struct Workload {
    std::string name;
    std::vector<std::unique_ptr<Grid>> grids;
    std::vector<Search> rotation;
};

std::vector<Workload> workloads;

// Two grids of the kind, made by make(k) for k = 0 and 1, each searched in the four mirror
// images of its query: a rotation of eight searches.
template <typename Make>
void addWorkload(const std::string& name, Make make, const Span& span, const Query (&insets)[2]) {
    Workload w;
    w.name = name;
    for (int k = 0; k < 2; ++k) {
        const Query& in = insets[k];
        const std::vector<Query> queries =
            mirroredQueries(span, in.startX, in.startY, in.goalX, in.goalY);
        std::unique_ptr<Grid> grid = make(k, queries);
        for (const Query& q : queries) {
            w.rotation.push_back(Search{grid.get(), q});
        }
        w.grids.push_back(std::move(grid));
    }
    workloads.push_back(std::move(w));
}

// The demos' terrain with every start and goal of the queries cleared around.
std::unique_ptr<Grid> demoTerrain(std::uint64_t seed, const std::vector<Query>& queries) {
    auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
    fillDemoTerrain(*grid, seed, 15);
    for (const Query& q : queries) {
        clearAround(*grid, q.startX, q.startY, 1.0f);
        clearAround(*grid, q.goalX, q.goalY, 1.0f);
    }
    return grid;
}

void makeWorkloads() {
    const Span whole{0, 0, kGridWidth - 1, kGridHeight - 1};
    const Query corners[2] = {{0, 0, 0, 0}, {2, 1, 3, 2}};
    addWorkload(
        "open",
        [](int, const std::vector<Query>&) {
            auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
            fillOpen(*grid, 1.0f);
            return grid;
        },
        whole, corners);
    // Passages on odd columns and rows: 1 to 29 and 1 to 17.
    const Query passages[2] = {{0, 0, 0, 0}, {2, 4, 4, 2}};
    addWorkload(
        "maze",
        [](int k, const std::vector<Query>&) {
            auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
            carveMaze(*grid, 0x3A2E + static_cast<std::uint64_t>(k), 1.0f, kWall);
            return grid;
        },
        Span{1, 1, 29, 17}, passages);
    addWorkload(
        "terrain",
        [](int k, const std::vector<Query>& queries) {
            return demoTerrain(0x7E44A1 + static_cast<std::uint64_t>(k), queries);
        },
        whole, corners);
    // Every reachable cell is expanded and every stale entry logged: each goal is walled in.
    const Query walled[2] = {{0, 0, 7, 5}, {1, 2, 10, 6}};
    addWorkload(
        "unreachable",
        [](int k, const std::vector<Query>& queries) {
            auto grid = demoTerrain(0x7E44A1 + static_cast<std::uint64_t>(k), queries);
            for (const Query& q : queries) {
                wallIn(*grid, q.goalX, q.goalY, kWall);
            }
            return grid;
        },
        whole, walled);
}

void drainLog() {
    while (stepLog.count > 0) {
        stepLog.popFront();
    }
}

void searchOnce(const Search& s) {
    searchGrid(*s.grid, s.query.startX, s.query.startY, s.query.goalX, s.query.goalY);
}

void benchSearch(benchmark::State& state, Workload* w) {
    drainLog();

    // Every path found must be made of the demos' moves, each step onto walkable ground.
    for (const Search& s : w->rotation) {
        searchOnce(s);
        const PathWalk walk = walkGridPath(*s.grid, s.query, search::DiagonalRule::Always);
        if (!walk.legal) {
            state.SkipWithError(walk.fault);
            return;
        }
    }
    drainLog();

    // One counted rotation, before the timed ones; its sums are the counters.
    std::int64_t heapArrays = 0;
    std::int64_t logNodes = 0;
    std::int64_t other = 0;
    std::int64_t expanded = 0;
    std::int64_t reached = 0;
    {
        AllocationScope scope;
        for (const Search& s : w->rotation) {
            searchOnce(s);
            // Neither count allocates.
            expanded += countClosed(*s.grid);
            reached += s.grid->at(s.query.goalX, s.query.goalY).parentX != -1 ? 1 : 0;
        }
        const AllocationTally& tally = scope.stop();
        heapArrays = allocationsOfDoublingArrays(tally, sizeof(HeapEntry), kSearchHeapSlots);
        logNodes = allocationsOfSize(tally, sizeof(ListNode<StepRecord>));
        other = tally.total - heapArrays - logNodes;
    }
    const std::int64_t records = stepLog.count;
    if (logNodes != records) {
        state.SkipWithError("allocations of the log's node size differ from the records");
    }
    drainLog();

    // The log of the whole rotation is drained outside the timing.
    for (auto _ : state) {
        for (const Search& s : w->rotation) {
            searchOnce(s);
        }
        state.PauseTiming();
        drainLog();
        state.ResumeTiming();
    }
    state.counters["queries"] = static_cast<double>(w->rotation.size());
    state.counters["maps"] = static_cast<double>(w->grids.size());
    state.counters["records"] = static_cast<double>(records);
    state.counters["expanded"] = static_cast<double>(expanded);
    state.counters["reached"] = static_cast<double>(reached);
    state.counters["allocs_heap"] = static_cast<double>(heapArrays);
    state.counters["allocs_log"] = static_cast<double>(logNodes);
    state.counters["allocs_other"] = static_cast<double>(other);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    makeWorkloads();
    for (Workload& w : workloads) {
        const std::string name = std::string("searchGrid/") + PATHDEMO_BENCH_VARIANT + "/" + w.name;
        benchmark::RegisterBenchmark(name.c_str(), benchSearch, &w)->Unit(benchmark::kMicrosecond);
    }
    benchmark::AddCustomContext("search_variant", PATHDEMO_BENCH_VARIANT);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    drainLog();
    return 0;
}
