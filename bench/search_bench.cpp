// searchGrid on the demos' 32 x 20 grid: open ground, a maze, painted terrain and a goal walled
// in. Built once per search variant, since each program links exactly one searchKey; the
// variant's name comes from the build. The step log is drained after every search outside the
// timing, so the time is the search's own, its log appends included.
#include "alloc_counter.h"
#include "bench_grids.h"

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

struct Workload {
    std::string name;
    std::unique_ptr<Grid> grid;
    Query query;
};

std::vector<Workload> workloads;

void makeWorkloads() {
    auto add = [](const std::string& name, std::unique_ptr<Grid> grid, Query query) {
        workloads.push_back(Workload{name, std::move(grid), query});
    };
    {
        auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
        fillOpen(*grid, 1.0f);
        add("open", std::move(grid), {0, 0, kGridWidth - 1, kGridHeight - 1});
    }
    {
        auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
        carveMaze(*grid, 0x3A2E, 1.0f, kWall);
        add("maze", std::move(grid), {1, 1, 29, 17});
    }
    {
        auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
        fillDemoTerrain(*grid, 0x7E44A1, 15);
        clearAround(*grid, 0, 0, 1.0f);
        clearAround(*grid, kGridWidth - 1, kGridHeight - 1, 1.0f);
        add("terrain", std::move(grid), {0, 0, kGridWidth - 1, kGridHeight - 1});
    }
    {
        // Every reachable cell is expanded and every stale entry logged.
        auto grid = std::make_unique<Grid>(kGridWidth, kGridHeight);
        fillDemoTerrain(*grid, 0x7E44A1, 15);
        clearAround(*grid, 0, 0, 1.0f);
        clearAround(*grid, 24, 10, 1.0f);
        wallIn(*grid, 24, 10, kWall);
        add("unreachable", std::move(grid), {0, 0, 24, 10});
    }
}

void drainLog() {
    while (stepLog.count > 0) {
        stepLog.popFront();
    }
}

void benchSearch(benchmark::State& state, Workload* w) {
    Grid& grid = *w->grid;
    const Query& q = w->query;
    drainLog();

    // One counted search, before the timed ones.
    std::int64_t heapArrays = 0;
    std::int64_t logNodes = 0;
    std::int64_t other = 0;
    {
        AllocationScope scope;
        searchGrid(grid, q.startX, q.startY, q.goalX, q.goalY);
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

    for (auto _ : state) {
        searchGrid(grid, q.startX, q.startY, q.goalX, q.goalY);
        state.PauseTiming();
        drainLog();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["expanded"] = static_cast<double>(countClosed(grid));
    state.counters["reached"] = grid.at(q.goalX, q.goalY).parentX != -1 ? 1.0 : 0.0;
    state.counters["cost"] = grid.at(q.goalX, q.goalY).pathCost;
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
