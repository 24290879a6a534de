// The explorer at scale: its search (with and without keeping records) against the textbook A*
// from 64 x 64 to 2048 x 2048, the size of a trace record, stepping to the last record, a
// zoomed-out frame, and --scen on 1,000 problems of a 512 x 512 map. Prints a Markdown report.
// Fixed inputs; each figure is the best of a few runs.
#include "bench_grids.h"
#include "explorer_frame.h"
#include "textbook_astar.h"

#include "grid.h"
#include "grid_search_engine.h"
#include "packed_steps.h"
#include "scenario_run.h"
#include "search_settings.h"
#include "step_state.h"
#include "trace.h"
#include "trace_keyframes.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double bestMilliseconds(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto begin = Clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        best = ms < best ? ms : best;
    }
    return best;
}

// Open ground with a rock in about one cell of ten, start and goal in opposite corners.
void fillField(Grid& grid, std::uint64_t seed) {
    BenchRandom random(seed);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            setCell(grid, x, y, random.below(10) != 0, 1.0f);
        }
    }
    clearAround(grid, 1, 1, 1.0f);
    clearAround(grid, grid.width - 2, grid.height - 2, 1.0f);
}

struct DiscardSteps {
    void operator()(const StepRecord& /*record*/) const {}
};

// The textbook with the key's ordering: A* with its straight-line distance, Dijkstra without.
template <typename Textbook>
double textbookMilliseconds(const Grid& grid, const Query& query) {
    Textbook textbook;
    return bestMilliseconds(3, [&] { textbook.search(grid, query); });
}

void searchRows() {
    std::printf("## Search\n\n");
    std::printf(
        "Best of 3 runs, milliseconds. The textbook (bench/textbook_astar.cpp) has the "
        "demos' moves (diagonals always) and, for A*, the straight-line distance; it runs "
        "with its costs in double and with them stored in 32-bit floats as the engine "
        "stores them (for Dijkstra, the same search without the heuristic, in floats). "
        "The explorer's engine runs the same rules, once keeping no records (as --scen "
        "does) and once keeping every record, four bytes each, as a trace's search "
        "does. The last column is the textbook in floats over the engine with records: "
        "at least 1 at 1024² and 2048² is the target.\n\n");
    std::printf(
        "| grid | map | key | textbook, double | textbook, float | engine, no records "
        "| engine, records | records | textbook (float) / engine with records |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> missed;
    for (const std::int32_t side : {64, 256, 1024, 2048}) {
        for (const char* map : {"field", "maze"}) {
            Grid grid(side, side);
            const bool maze = std::string(map) == "maze";
            if (maze) {
                carveMaze(grid, 0x5EED + side, 1.0f, 10.0f);
            } else {
                fillField(grid, 0xF1E1D + side);
            }
            const Query query{1, 1, side - 3 + (side % 2), side - 3 + (side % 2)};
            for (const explorer::SearchChoice choice :
                 {explorer::SearchChoice::AStar, explorer::SearchChoice::Dijkstra}) {
                explorer::SearchSettings settings;
                settings.choice = choice;
                const explorer::SettingsKey key(settings);
                const search::MoveRules rules = explorer::moveRulesOf(settings);
                const bool astar = choice == explorer::SearchChoice::AStar;
                const double inDouble =
                    astar ? textbookMilliseconds<TextbookAStar>(grid, query) : -1.0;
                const double inFloat =
                    astar ? textbookMilliseconds<TextbookAStarFloat>(grid, query)
                          : textbookMilliseconds<TextbookDijkstraFloat>(grid, query);
                const double bare = bestMilliseconds(3, [&] {
                    DiscardSteps discard;
                    search::searchGridLogged(grid, query.startX, query.startY, query.goalX,
                                             query.goalY, key, rules, discard);
                });
                std::size_t records = 0;
                const double kept = bestMilliseconds(3, [&] {
                    explorer::PackedSteps keep(grid.width);
                    search::searchGridLogged(grid, query.startX, query.startY, query.goalX,
                                             query.goalY, key, rules, keep);
                    records = keep.size();
                });
                char doubleText[32] = "-";
                if (inDouble >= 0.0) {
                    std::snprintf(doubleText, sizeof doubleText, "%.2f", inDouble);
                }
                const double ratio = inFloat / kept;
                std::printf("| %d² | %s | %s | %s | %.2f | %.2f | %.2f | %zu | %.2f |\n", side, map,
                            explorer::searchKind(choice).name, doubleText, inFloat, bare, kept,
                            records, ratio);
                if (side >= 1024 && ratio < 1.0) {
                    char line[96];
                    std::snprintf(line, sizeof line, "%d² %s %s at %.2f", side, map,
                                  explorer::searchKind(choice).name, ratio);
                    missed.emplace_back(line);
                }
            }
        }
    }
    std::printf(
        "\nThe search behind a trace no slower than the textbook in floats at 1024² and "
        "2048²: ");
    if (missed.empty()) {
        std::printf("met.\n\n");
    } else {
        std::printf("missed:");
        for (std::size_t i = 0; i < missed.size(); ++i) {
            std::printf("%s %s", i == 0 ? "" : ",", missed[i].c_str());
        }
        std::printf(".\n\n");
    }
}

void traceRows() {
    std::printf("## Trace, stepping and frame at 2048²\n\n");
    const explorer::GridSetup setup = bench::explorerMaze();
    explorer::SearchSettings settings;
    explorer::Trace trace;
    const double build =
        bestMilliseconds(1, [&] { trace = explorer::buildTrace(setup, settings); });
    // What the window's run does: that trace and the summary of every key for the panel.
    const double run =
        bestMilliseconds(1, [&] { explorer::buildTraceAndComparison(setup, settings); });
    // The same as six traces of their own, as the run once made them.
    const double sixTraces = bestMilliseconds(1, [&] {
        for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
            explorer::SearchSettings other = settings;
            other.choice = kind.choice;
            explorer::buildTrace(setup, other);
        }
    });
    const auto last = static_cast<std::int32_t>(trace.steps.size());
    const double stepLast = bestMilliseconds(3, [&] { explorer::stateAtStep(trace, last); });
    const double stepHalf = bestMilliseconds(3, [&] { explorer::stateAtStep(trace, last / 2); });
    // The window keeps the state it shows: a step on, or a page of ten, applies only those.
    explorer::StepState kept = explorer::stateAtStep(trace, last / 2);
    std::int32_t at = last / 2;
    const double stepOn = bestMilliseconds(10, [&] {
        at += 10;
        explorer::moveStepState(trace, kept, at);
    });

    // Through keyframes: the worst of many jumps, each from where the last one left the state.
    explorer::TraceKeyframes keyframes;
    const double keyframesBuild =
        bestMilliseconds(1, [&] { keyframes = explorer::buildTraceKeyframes(trace); });
    const double keyframesMb =
        static_cast<double>(keyframes.entries.size() * sizeof(explorer::TraceKeyframes::Entry) +
                            keyframes.blockStart.size() * sizeof(std::size_t) +
                            keyframes.counts.size() * sizeof(explorer::TraceKeyframes::Counts)) /
        1e6;
    explorer::StepState jumping;
    explorer::moveStepState(trace, keyframes, jumping, 0);
    BenchRandom random(0x7E9);
    std::vector<std::int32_t> jumps = {last, 0, last, last / 2, 0, last - 1, 1, last};
    for (int i = 0; i < 40; ++i) {
        jumps.push_back(
            static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(last) + 1)));
    }
    double worstJump = 0.0;
    double backToFirst = 0.0;
    double onToLast = 0.0;
    for (const std::int32_t k : jumps) {
        const std::int32_t from = jumping.step;
        const double ms =
            bestMilliseconds(1, [&] { explorer::moveStepState(trace, keyframes, jumping, k); });
        worstJump = ms > worstJump ? ms : worstJump;
        if (k == 0 && from == last) {
            backToFirst = ms;
        }
        if (k == last && from == 0) {
            onToLast = ms;
        }
    }

    bench::ExplorerFrame zoomedOut(setup, trace);
    const double frame = bestMilliseconds(10, [&] { zoomedOut.draw(); });

    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| maze, A*: records in the trace | %d |\n", last);
    std::printf("| bytes a trace record (TraceStep) | %zu |\n", sizeof(explorer::TraceStep));
    std::printf("| building the trace (search, replay, the cheapest routes), ms | %.0f |\n", build);
    std::printf("| the window's run: the trace and every key's summary, ms | %.0f |\n", run);
    std::printf("| the same as six traces of their own, ms | %.0f |\n", sixTraces);
    std::printf("| the marks at the last record, worked out afresh, ms | %.1f |\n", stepLast);
    std::printf("| the marks at the middle record, ms | %.1f |\n", stepHalf);
    std::printf("| ten records on from the kept marks (stepping, playing), ms | %.4f |\n", stepOn);
    std::printf("| keyframes (blocks of %d records): building them, ms | %.0f |\n",
                explorer::kKeyframeInterval, keyframesBuild);
    std::printf("| keyframes: memory, MB | %.1f |\n", keyframesMb);
    std::printf("| through keyframes: the last record to the first, ms | %.1f |\n", backToFirst);
    std::printf("| through keyframes: the first record to the last, ms | %.1f |\n", onToLast);
    std::printf("| through keyframes: the worst of %zu jumps to any record, ms | %.1f |\n",
                jumps.size(), worstJump);
    std::printf(
        "| zoomed-out frame of the grid (five cells a pixel, software surface), ms | %.2f |\n\n",
        frame);
}

void scenarioRows() {
    std::printf("## --scen on 1,000 problems of a 512² map\n\n");
    Grid grid(512, 512);
    fillField(grid, 0x5CE4);
    std::string map = "type octile\nheight 512\nwidth 512\nmap\n";
    for (std::int32_t y = 0; y < 512; ++y) {
        for (std::int32_t x = 0; x < 512; ++x) {
            map += grid.at(x, y).walkable == 1 ? '.' : '@';
        }
        map += '\n';
    }
    std::string scenario = "version 1\n";
    BenchRandom random(0x5CE5);
    int problems = 0;
    while (problems < 1000) {
        const auto sx = static_cast<std::int32_t>(random.below(512));
        const auto sy = static_cast<std::int32_t>(random.below(512));
        const auto gx = static_cast<std::int32_t>(random.below(512));
        const auto gy = static_cast<std::int32_t>(random.below(512));
        if (grid.at(sx, sy).walkable != 1 || grid.at(gx, gy).walkable != 1) {
            continue;
        }
        scenario += "0\tfield512.map\t512\t512\t" + std::to_string(sx) + "\t" + std::to_string(sy) +
                    "\t" + std::to_string(gx) + "\t" + std::to_string(gy) + "\t0\n";
        ++problems;
    }
    const std::string folder = "/tmp/explorer_bench_scen";
    std::system(("mkdir -p " + folder).c_str());
    std::ofstream(folder + "/field512.map") << map;
    std::ofstream(folder + "/field512.map.scen") << scenario;
    explorer::ScenarioRunOptions options;
    options.scenarioPath = folder + "/field512.map.scen";
    const double total = bestMilliseconds(3, [&] {
        std::ostringstream out;
        std::ostringstream err;
        explorer::runScenarioFile(options, out, err);
    });
    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| 1,000 problems, A*, the whole run (reading the files included), s | %.2f |\n\n",
                total / 1000.0);
}

}  // namespace

int main() {
    std::printf("# Explorer at scale\n\n");
    searchRows();
    traceRows();
    scenarioRows();
    return 0;
}
