// The explorer's zoomed-out frame of a 2048 x 2048 grid on its own, for the comparison with the
// browser that bench/web_frame_bench.mjs makes in one run (explorer_bench reports the same
// frame among its figures at scale). The trace is built once, before the timing; the picture's
// checksum goes into the report's context, for the comparison to check that both drew the same.
#include "explorer_frame.h"

#include "search_settings.h"
#include "trace.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void benchZoomedOutFrame(benchmark::State& state, bench::ExplorerFrame* frame) {
    for (auto _ : state) {
        frame->draw();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const explorer::GridSetup setup = bench::explorerMaze();
    const explorer::Trace trace = explorer::buildTrace(setup, explorer::SearchSettings{});
    bench::ExplorerFrame frame(setup, trace);
    frame.draw();
    char checksum[16];
    std::snprintf(checksum, sizeof checksum, "%08x",
                  static_cast<unsigned>(frame.pictureChecksum()));
    benchmark::AddCustomContext("picture_checksum", checksum);
    benchmark::RegisterBenchmark("frame/explorer_zoomed_out", benchZoomedOutFrame, &frame)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
