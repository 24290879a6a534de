// BinaryHeap<HeapEntry> against std::priority_queue with the same order (smallest key first) on
// the same fixed key sequences: random keys, keys with many ties, a search-like interleaving,
// and the open list's traffic of real searches (the textbook A* with the planner's 32-bit
// costs, which pushes and pops what the planner does). Each benchmark times a rotation of four
// sequences of its kind, so that the processor cannot learn one. The heap runs twice: with its
// order inlined (HeapEntryOrder, as the searches use it) and with compareHeapEntries called
// through the default function pointer.
#include "alloc_counter.h"
#include "bench_grids.h"
#include "textbook_astar.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <queue>
#include <string>
#include <vector>

namespace {

// Same ordering as compareHeapEntries: the smaller key on top.
struct LaterKey {
    bool operator()(const HeapEntry& a, const HeapEntry& b) const { return a.key > b.key; }
};
using StdQueue = std::priority_queue<HeapEntry, std::vector<HeapEntry>, LaterKey>;
using InlinedHeap = BinaryHeap<HeapEntry, HeapEntryOrder>;
using PointerHeap = BinaryHeap<HeapEntry>;

// Both users of the heap construct it with room for 1024 entries.
constexpr std::int32_t kInitialSize = 1024;

enum class Pattern { Random, Ties, Search, Planner };

// Sequences of each kind in a benchmark's rotation.
constexpr int kRotation = 4;

const char* patternName(Pattern pattern) {
    switch (pattern) {
        case Pattern::Random:
            return "random";
        case Pattern::Ties:
            return "ties";
        case Pattern::Search:
            return "search";
        case Pattern::Planner:
            return "planner";
    }
    return "?";
}

// The open list's traffic of one real search: keys pushed, and -1 for each pop.
using Trace = std::vector<float>;

// Four searches on a six-level square grid large enough for n pushes, from each corner to the
// opposite one, each trace cut after its n-th push (the rest is popped by the run).
std::vector<Trace> recordPlannerTraces(std::int32_t n) {
    const auto side =
        static_cast<std::int32_t>(std::ceil(1.25 * std::sqrt(static_cast<double>(n))));
    Grid grid(side, side);
    fillSixLevels(grid, 0x7EACE000u + static_cast<std::uint32_t>(n));
    const std::vector<Query> queries = mirroredQueries(Span{0, 0, side - 1, side - 1}, 0, 0, 0, 0);
    for (const Query& q : queries) {
        clearAround(grid, q.startX, q.startY, 4.0f);
        clearAround(grid, q.goalX, q.goalY, 4.0f);
    }
    std::vector<Trace> traces;
    TextbookAStarFloat search;
    for (const Query& q : queries) {
        Trace trace;
        search.searchRecording(grid, q, &trace);
        std::int32_t pushes = 0;
        std::size_t end = 0;
        while (end < trace.size() && pushes < n) {
            pushes += trace[end] >= 0.0f ? 1 : 0;
            ++end;
        }
        trace.resize(end);
        traces.push_back(std::move(trace));
    }
    return traces;
}

// Random: uniform keys in [0, 1000). Ties: four distinct keys. Search: increments in [1, 9),
// added to the key just popped, as an A* open list sees them. Planner: a real search's traffic.
// Sequence k of the rotation has a seed of its own.
std::vector<float> makeKeys(Pattern pattern, std::int32_t n, int k) {
    if (pattern == Pattern::Planner) {
        static std::map<std::int32_t, std::vector<Trace>> recorded;
        auto found = recorded.find(n);
        if (found == recorded.end()) {
            found = recorded.emplace(n, recordPlannerTraces(n)).first;
        }
        return found->second[static_cast<std::size_t>(k)];
    }
    BenchRandom random(0x5EED0000u + static_cast<std::uint32_t>(pattern) * 7919u +
                       static_cast<std::uint32_t>(n) + static_cast<std::uint32_t>(k) * 104729u);
    std::vector<float> keys(static_cast<std::size_t>(n) * 2);
    for (float& key : keys) {
        switch (pattern) {
            case Pattern::Random:
                key = random.unit() * 1000.0f;
                break;
            case Pattern::Ties:
                key = static_cast<float>(random.below(4));
                break;
            case Pattern::Search:
            case Pattern::Planner:
                key = 1.0f + random.unit() * 8.0f;
                break;
        }
    }
    return keys;
}

// Pushes n keys then pops all, or, for the search pattern, pops one and pushes two (each the
// popped key plus an increment) n times from a single entry, then pops the rest, or, for the
// planner's, replays the trace and pops the rest. Calls emit with each popped key; returns the
// number of pushes.
template <typename Push, typename Pop, typename Size, typename Emit>
std::int64_t runPattern(Pattern pattern, const std::vector<float>& keys, std::int32_t n, Push push,
                        Pop pop, Size size, Emit emit) {
    std::int64_t pushes = 0;
    if (pattern == Pattern::Planner) {
        std::int32_t cell = 0;
        for (const float op : keys) {
            if (op < 0.0f) {
                emit(pop().key);
            } else {
                push(HeapEntry{cell++, 3, op});
                ++pushes;
            }
        }
    } else if (pattern != Pattern::Search) {
        for (std::int32_t i = 0; i < n; ++i) {
            push(HeapEntry{i, 0, keys[static_cast<std::size_t>(i)]});
        }
        pushes = n;
    } else {
        push(HeapEntry{0, 0, 0.0f});
        pushes = 1;
        std::size_t next = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const HeapEntry top = pop();
            emit(top.key);
            push(HeapEntry{i, 1, top.key + keys[next++]});
            push(HeapEntry{i, 2, top.key + keys[next++]});
            pushes += 2;
        }
    }
    while (size() > 0) {
        emit(pop().key);
    }
    return pushes;
}

template <typename Heap>
std::int64_t runBinaryHeap(Heap& heap, Pattern pattern, const std::vector<float>& keys,
                           std::int32_t n, std::vector<float>* popped) {
    float sink = 0.0f;
    const std::int64_t pushes = runPattern(
        pattern, keys, n, [&](const HeapEntry& e) { heap.push(e); }, [&] { return heap.pop(); },
        [&] { return heap.count; },
        [&](float key) {
            sink += key;
            if (popped != nullptr) {
                popped->push_back(key);
            }
        });
    benchmark::DoNotOptimize(sink);
    return pushes;
}

std::int64_t runStdQueue(StdQueue& queue, Pattern pattern, const std::vector<float>& keys,
                         std::int32_t n, std::vector<float>* popped) {
    float sink = 0.0f;
    const std::int64_t pushes = runPattern(
        pattern, keys, n, [&](const HeapEntry& e) { queue.push(e); },
        [&] {
            const HeapEntry top = queue.top();
            queue.pop();
            return top;
        },
        [&] { return static_cast<std::int32_t>(queue.size()); },
        [&](float key) {
            sink += key;
            if (popped != nullptr) {
                popped->push_back(key);
            }
        });
    benchmark::DoNotOptimize(sink);
    return pushes;
}

// Times one queue on the rotation of the pattern's key sequences. The first rotation grows the
// queue; later ones reuse its storage, as the planner's heap does, and one of them is counted
// for allocations.
template <typename Queue>
void timeQueue(benchmark::State& state, Queue& queue,
               std::int64_t (*run)(Queue&, Pattern, const std::vector<float>&, std::int32_t,
                                   std::vector<float>*),
               Pattern pattern, std::int32_t n) {
    std::vector<std::vector<float>> rotation;
    for (int k = 0; k < kRotation; ++k) {
        rotation.push_back(makeKeys(pattern, n, k));
    }
    auto runRotation = [&] {
        std::int64_t pushes = 0;
        for (const std::vector<float>& keys : rotation) {
            pushes += run(queue, pattern, keys, n, nullptr);
        }
        return pushes;
    };
    runRotation();
    std::int64_t steadyAllocations = 0;
    {
        AllocationScope scope;
        runRotation();
        steadyAllocations = scope.stop().total;
    }
    std::int64_t pushes = 0;
    for (auto _ : state) {
        pushes = runRotation();
    }
    state.counters["pushes"] = static_cast<double>(pushes);
    state.counters["sequences"] = static_cast<double>(kRotation);
    state.counters["allocs_per_run"] = static_cast<double>(steadyAllocations);
    state.SetItemsProcessed(state.iterations() * pushes);
}

void benchBinaryHeap(benchmark::State& state, Pattern pattern, std::int32_t n) {
    InlinedHeap heap(kInitialSize, HeapEntryOrder{});
    timeQueue(state, heap, runBinaryHeap<InlinedHeap>, pattern, n);
}

void benchPointerHeap(benchmark::State& state, Pattern pattern, std::int32_t n) {
    PointerHeap heap(kInitialSize, compareHeapEntries);
    timeQueue(state, heap, runBinaryHeap<PointerHeap>, pattern, n);
}

void benchStdQueue(benchmark::State& state, Pattern pattern, std::int32_t n) {
    StdQueue queue;
    timeQueue(state, queue, runStdQueue, pattern, n);
}

const Pattern kPatterns[] = {Pattern::Random, Pattern::Ties, Pattern::Search, Pattern::Planner};
const std::int32_t kSizes[] = {1024, 65536, 1048576};

// Both queues must hand out the same key sequence; ties may differ only in which cell comes out.
bool checkSameOrder() {
    bool same = true;
    for (Pattern pattern : kPatterns) {
        for (std::int32_t n : kSizes) {
            for (int k = 0; k < kRotation; ++k) {
                const std::vector<float> keys = makeKeys(pattern, n, k);
                InlinedHeap heap(kInitialSize, HeapEntryOrder{});
                PointerHeap pointerHeap(kInitialSize, compareHeapEntries);
                StdQueue queue;
                std::vector<float> fromHeap;
                std::vector<float> fromPointerHeap;
                std::vector<float> fromQueue;
                runBinaryHeap(heap, pattern, keys, n, &fromHeap);
                runBinaryHeap(pointerHeap, pattern, keys, n, &fromPointerHeap);
                runStdQueue(queue, pattern, keys, n, &fromQueue);
                if (fromHeap != fromQueue || fromPointerHeap != fromQueue) {
                    std::fprintf(stderr,
                                 "*** ORDER MISMATCH: %s/%d: BinaryHeap and "
                                 "std::priority_queue pop different key sequences ***\n",
                                 patternName(pattern), n);
                    same = false;
                }
            }
        }
    }
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (!checkSameOrder()) {
        return 1;
    }
    std::fprintf(stderr, "heap_bench: both queues pop the same key sequences\n");
    for (Pattern pattern : kPatterns) {
        for (std::int32_t n : kSizes) {
            const std::string suffix =
                std::string("/") + patternName(pattern) + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(("heap/BinaryHeap" + suffix).c_str(), benchBinaryHeap,
                                         pattern, n)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("heap/BinaryHeap_pointer" + suffix).c_str(),
                                         benchPointerHeap, pattern, n)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("heap/priority_queue" + suffix).c_str(), benchStdQueue,
                                         pattern, n)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::AddCustomContext("check", "BinaryHeap and std::priority_queue pop equal keys");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
