// The explorer at scale: its search (with and without keeping records) against the textbook A*
// from 64 x 64 to 2048 x 2048, the size of a trace record, stepping to the last record, a
// zoomed-out frame, and --scen on 1,000 problems of a 512 x 512 map on 1 to 8 threads. Prints a
// Markdown report. Fixed inputs; each search figure times a rotation of four queries in
// interleaved repetitions and gives their median and spread; every path found is checked step
// by step as a legal move of its rule.
#include "bench_grids.h"
#include "explorer_frame.h"
#include "path_check.h"
#include "textbook_astar.h"
#include "timings.h"

#include "grid.h"
#include "grid_search_engine.h"
#include "packed_steps.h"
#include "parallel_tasks.h"
#include "scenario_run.h"
#include "search_settings.h"
#include "step_state.h"
#include "trace.h"
#include "trace_keyframes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::millisecondsOf;
using bench::Spread;
using bench::spreadOf;

// Gives the shortest of the timings, since anything else running on the machine can only lengthen
// a run. Work that changes its own state is run again from where the last run left it, so a caller
// with such work asks for one run or makes each run move on. With runs at 0 the result stays
// 1e300.
double bestMilliseconds(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double ms = millisecondsOf(work);
        best = ms < best ? ms : best;
    }
    return best;
}

// Open ground with a rock in about one cell of ten, start and goal in opposite corners.
void fillField(Grid& grid, std::uint64_t seed) {
    // One number is drawn for each cell, row by row, so the field depends on the seed and on both
    // sides of the grid.
    BenchRandom random(seed);
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            // A rock differs from ground only in its walkable flag; both carry weight 1, so path
            // costs on a field are pure step lengths.
            setCell(grid, x, y, random.below(10) != 0, 1.0f);
        }
    }
    // The clearing follows the loop because the loop sets each cell and would put rocks back. On a
    // side of 64 the far patch is centred on 62 and covers 61 to 63, which takes in the corner
    // query's cell at 61.
    clearAround(grid, 1, 1, 1.0f);
    clearAround(grid, grid.width - 2, grid.height - 2, 1.0f);
    // The other two corners too, for the mirrored queries.
    clearAround(grid, grid.width - 2, 1, 1.0f);
    clearAround(grid, 1, grid.height - 2, 1.0f);
}

// Runs each of the jobs `repetitions` times, the order turned each time so that a slow spell of
// the machine falls on all of them, and gives each one's timings.
std::vector<Spread> interleaved(int repetitions, const std::vector<std::function<void()>>& jobs) {
    // Timings are filed under the job's own index, not under its place in the turn, so the result
    // keeps the order of the jobs and callers can pick figures out by position.
    std::vector<std::vector<double>> times(jobs.size());
    for (int r = 0; r < repetitions; ++r) {
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            // Repetition r starts at job r and wraps round: three jobs run as 0 1 2, then 1 2 0,
            // then 2 0 1.
            const std::size_t j = (k + static_cast<std::size_t>(r)) % jobs.size();
            times[j].push_back(millisecondsOf(jobs[j]));
        }
    }
    std::vector<Spread> spreads;
    for (const std::vector<double>& t : times) {
        spreads.push_back(spreadOf(t));
    }
    return spreads;
}

// The four corners of a grid, each query from one to the one across: the rotation a figure
// times, so that no single search is learnt by heart.
std::vector<Query> cornerQueries(std::int32_t side) {
    // The far coordinate comes out odd for any side, because the maze has its passages on odd
    // columns and rows. A side of 64 gives 61, as 63 is the border, and a side of 65 gives 63.
    const std::int32_t far = side - 3 + (side % 2);
    return {{1, 1, far, far}, {far, far, 1, 1}, {far, 1, 1, far}, {1, far, far, 1}};
}

// Set by a path that is illegal or costs the wrong amount, and by a scenario run with a bad status
// or differing lines; main turns it into the exit status. A missed speed target is only printed
// and leaves it alone.
bool failed = false;

// A path must be legal under its rule and cost what the other search's path costs.
void checkPaths(const char* what, const PathWalk& engine, const PathWalk& textbook) {
    // The costs are compared relatively because searches that add in floats may round differently
    // or settle on another of several near-equal paths. For a textbook cost of 3000 the engine may
    // be off by 0.03; for a cost of 0 the two must be equal.
    const bool agree = engine.reached == textbook.reached &&
                       std::fabs(engine.cost - textbook.cost) <= 1e-5 * std::fabs(textbook.cost);
    if (!engine.legal || !textbook.legal || !agree) {
        std::fprintf(stderr,
                     "*** PATH CHECK FAILED on %s: engine %s (%.6f), textbook %s (%.6f) ***\n",
                     what, engine.legal ? "legal" : engine.fault, engine.cost,
                     textbook.legal ? "legal" : textbook.fault, textbook.cost);
        failed = true;
    }
}

// The sink handed to the logged search when no records are wanted: the engine calls it as it would
// call a real store, and the call does nothing.
struct DiscardSteps {
    void operator()(const StepRecord& /*record*/) const {}
};

// The textbook with the key's ordering: A* with its straight-line distance, Dijkstra without.
template <typename Textbook>
double textbookMilliseconds(const Grid& grid, const Query& query) {
    Textbook textbook;
    return bestMilliseconds(3, [&] { textbook.search(grid, query); });
}

// For each size, map and key this times the jobs in turn, runs each query once more to check its
// path, and prints one table row. Rows under the target are gathered on the way and named after
// the table.
void searchRows() {
    constexpr int kRepetitions = 5;
    std::printf("## Search\n\n");
    std::printf(
        "Milliseconds a search: the median of %d interleaved repetitions, each timing a "
        "rotation of four queries (corner to corner, mirrored), with the spread (lowest to "
        "highest) as a share of the median. The textbook (bench/textbook_astar.cpp) has the "
        "demos' moves (diagonals always) and, for A*, the straight-line distance; it runs "
        "with its costs in double and with them stored in 32-bit floats as the engine "
        "stores them (for Dijkstra, the same search without the heuristic, in floats). "
        "The explorer's engine runs the same rules, once keeping no records (as --scen "
        "does) and once keeping every record, four bytes each, as a trace's search "
        "does. The last column is the textbook in floats over the engine with records: "
        "at least 1.3 at 1024² and 2048² is the target. Every path of every search is "
        "checked step by step as a legal move and against the textbook's cost.\n\n",
        kRepetitions);
    std::printf(
        "| grid | map | key | textbook, double | textbook, float | engine, no records "
        "| engine, records | records | textbook (float) / engine with records | spread |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> missed;
    for (const std::int32_t side : {64, 256, 1024, 2048}) {
        for (const char* map : {"field", "maze"}) {
            Grid grid(side, side);
            const bool maze = std::string(map) == "maze";
            if (maze) {
                // Adding the side to the seed gives each size a map of its own, while both keys
                // are timed on the same grid.
                carveMaze(grid, 0x5EED + side, 1.0f, 10.0f);
            } else {
                fillField(grid, 0xF1E1D + side);
            }
            const std::vector<Query> queries = cornerQueries(side);
            for (const explorer::SearchChoice choice :
                 {explorer::SearchChoice::AStar, explorer::SearchChoice::Dijkstra}) {
                explorer::SearchSettings settings;
                settings.choice = choice;
                const explorer::SettingsKey key(settings);
                const search::MoveRules rules = explorer::moveRulesOf(settings);
                const bool astar = choice == explorer::SearchChoice::AStar;
                // These live outside the jobs, so one object of each kind serves all repetitions,
                // and the check below can still ask it for the parents of its latest search.
                TextbookAStar inDouble;
                TextbookAStarFloat inFloatAStar;
                TextbookDijkstraFloat inFloatDijkstra;
                // Filled in by the job that keeps records and read after the timing, for the
                // records column.
                std::size_t records = 0;
                // The order matters, as the figures below are read by index: 0 is the textbook in
                // floats, 1 the engine without records, 2 the engine with them, and 3, for A*
                // only, the textbook in double.
                std::vector<std::function<void()>> jobs = {
                    [&] {
                        for (const Query& q : queries) {
                            if (astar) {
                                inFloatAStar.search(grid, q);
                            } else {
                                inFloatDijkstra.search(grid, q);
                            }
                        }
                    },
                    [&] {
                        for (const Query& q : queries) {
                            DiscardSteps discard;
                            search::searchGridLogged(grid, q.startX, q.startY, q.goalX, q.goalY,
                                                     key, rules, discard);
                        }
                    },
                    [&] {
                        // Starting from zero in each repetition leaves the total of one rotation
                        // rather than of all five.
                        records = 0;
                        for (const Query& q : queries) {
                            // A fresh store for each query puts its growth and its release inside
                            // the timed work, as part of the price of keeping records.
                            explorer::PackedSteps keep(grid.width);
                            search::searchGridLogged(grid, q.startX, q.startY, q.goalX, q.goalY,
                                                     key, rules, keep);
                            records += keep.size();
                        }
                    },
                };
                // Added last so that indices 0 to 2 mean the same for both keys.
                if (astar) {
                    jobs.push_back([&] {
                        for (const Query& q : queries) {
                            inDouble.search(grid, q);
                        }
                    });
                }
                const std::vector<Spread> spreads = interleaved(kRepetitions, jobs);
                // A job times the whole rotation, so its median is shared among the four queries:
                // 40 ms for the job is reported as 10 ms a search.
                const double perQuery = 1.0 / static_cast<double>(queries.size());

                // Every query once more, untimed, for the check of its paths.
                for (std::size_t i = 0; i < queries.size(); ++i) {
                    const Query& q = queries[i];
                    DiscardSteps discard;
                    search::searchGridLogged(grid, q.startX, q.startY, q.goalX, q.goalY, key, rules,
                                             discard);
                    // The engine's path is read back out of the grid, so it has to be walked
                    // before the next engine search on that grid. The textbook's path comes from
                    // its own parent array instead.
                    const PathWalk engine = walkGridPath(grid, q, rules.diagonals);
                    if (astar) {
                        inFloatAStar.search(grid, q);
                    } else {
                        inFloatDijkstra.search(grid, q);
                    }
                    const PathWalk textbook =
                        walkParentArray(grid, q, rules.diagonals,
                                        astar ? inFloatAStar.parents() : inFloatDijkstra.parents());
                    const std::string what = std::to_string(side) + "² " + map + " " +
                                             explorer::searchKind(choice).name + " query " +
                                             std::to_string(i);
                    checkPaths(what.c_str(), engine, textbook);
                }

                // Dijkstra has no run in double, so its row keeps the dash and spreads[3], which
                // does not exist there, is not touched.
                char doubleText[32] = "-";
                if (astar) {
                    std::snprintf(doubleText, sizeof doubleText, "%.2f",
                                  spreads[3].median * perQuery);
                }
                const double inFloat = spreads[0].median * perQuery;
                const double kept = spreads[2].median * perQuery;
                // Above 1 the engine is the faster one: 13 ms for the textbook against 10 ms for
                // the engine gives 1.3.
                const double ratio = inFloat / kept;
                // The row shows the widest spread of its jobs, so one unsteady job marks the whole
                // row as unsteady.
                double worstSpread = 0.0;
                for (const Spread& spread : spreads) {
                    worstSpread = std::max(worstSpread, spread.percent());
                }
                std::printf("| %d² | %s | %s | %s | %.2f | %.2f | %.2f | %zu | %.2f | %.0f %% |\n",
                            side, map, explorer::searchKind(choice).name, doubleText, inFloat,
                            spreads[1].median * perQuery, kept, records / queries.size(), ratio,
                            worstSpread);
                // The unrounded ratio is tested, so 1.296 is listed as missed although it prints
                // as 1.30. Sides of 64 and 256 have no target.
                if (side >= 1024 && ratio < 1.3) {
                    char line[96];
                    std::snprintf(line, sizeof line, "%d² %s %s at %.2f", side, map,
                                  explorer::searchKind(choice).name, ratio);
                    missed.emplace_back(line);
                }
            }
        }
    }
    std::printf(
        "\nThe search behind a trace at least 1.3 times as fast as the textbook in floats at "
        "1024² and 2048²: ");
    if (missed.empty()) {
        std::printf("met.\n\n");
    } else {
        std::printf("missed:");
        for (std::size_t i = 0; i < missed.size(); ++i) {
            // The comma goes before each entry but the first, which keeps the list right for any
            // number of misses.
            std::printf("%s %s", i == 0 ? "" : ",", missed[i].c_str());
        }
        std::printf(".\n\n");
    }
}

// Measures everything on one maze and one trace first, then prints the table. The trace built by
// the timed jobs is the one that the stepping, keyframe and frame figures go on to use.
void traceRows() {
    std::printf("## Trace, stepping and frame at 2048²\n\n");
    const explorer::GridSetup setup = bench::explorerMaze();
    explorer::SearchSettings settings;
    explorer::Trace trace;
    constexpr int kRunRepetitions = 5;
    // The first job stores its trace in the outer variable, so the latest build is still there
    // after the timing. The other two drop their results.
    const std::vector<Spread> runs = interleaved(
        kRunRepetitions,
        {[&] { trace = explorer::buildTrace(setup, settings); },
         // What the window's run does: that trace and the summary of every key for the panel.
         [&] { explorer::buildTraceAndComparison(setup, settings); },
         // The same as six traces of their own, as the run once made them.
         [&] {
             for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
                 explorer::SearchSettings other = settings;
                 other.choice = kind.choice;
                 explorer::buildTrace(setup, other);
             }
         }});
    const double build = runs[0].median;
    const double run = runs[1].median;
    const double sixTraces = runs[2].median;
    // A step number counts the records applied, so it runs from 0, before the first record, to
    // this value, after the last; that makes one more state than there are records.
    const auto last = static_cast<std::int32_t>(trace.steps.size());
    const double stepLast = bestMilliseconds(3, [&] { explorer::stateAtStep(trace, last); });
    const double stepHalf = bestMilliseconds(3, [&] { explorer::stateAtStep(trace, last / 2); });
    // The window keeps the state it shows: a step on, or a page of ten, applies only those.
    explorer::StepState kept = explorer::stateAtStep(trace, last / 2);
    std::int32_t at = last / 2;
    // Each run moves the same state ten records further, so no run repeats another: the ten go
    // from last / 2 + 10 to last / 2 + 100. This takes a trace of some 200 records or more to stay
    // within its end.
    const double stepOn = bestMilliseconds(10, [&] {
        at += 10;
        explorer::moveStepState(trace, kept, at);
    });

    // Through keyframes: the worst of many jumps, each from where the last one left the state.
    explorer::TraceKeyframes keyframes;
    // Built once only, so this figure is a single timing and not the best of several.
    const double keyframesBuild =
        bestMilliseconds(1, [&] { keyframes = explorer::buildTraceKeyframes(trace); });
    // Adds up the elements in the three arrays, not any spare capacity they hold, in megabytes of
    // a million bytes.
    const double keyframesMb =
        static_cast<double>(keyframes.entries.size() * sizeof(explorer::TraceKeyframes::Entry) +
                            keyframes.blockStart.size() * sizeof(std::size_t) +
                            keyframes.counts.size() * sizeof(explorer::TraceKeyframes::Counts)) /
        1e6;
    explorer::StepState jumping;
    // Brings the state to step 0 untimed, so that the first timed jump goes from 0 to the last
    // record.
    explorer::moveStepState(trace, keyframes, jumping, 0);
    BenchRandom random(0x7E9);
    // The fixed jumps come first so that the long ones are sure to occur: 0 to last, back to 0, to
    // last again, to the middle, to 0, to last - 1, to 1, and to last. Forty random ones follow,
    // 48 in all.
    std::vector<std::int32_t> jumps = {last, 0, last, last / 2, 0, last - 1, 1, last};
    for (int i = 0; i < 40; ++i) {
        // The bound is last + 1 because below() stops one short of it, and the state after the
        // last record should be among the targets.
        jumps.push_back(
            static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(last) + 1)));
    }
    double worstJump = 0.0;
    double backToFirst = 0.0;
    double onToLast = 0.0;
    for (const std::int32_t k : jumps) {
        // Read before the move, which changes the state's step; afterwards it could no longer tell
        // where the jump began.
        const std::int32_t from = jumping.step;
        // One run only: a second would start at k already and time a jump of no distance, which
        // would then win as the best.
        const double ms =
            bestMilliseconds(1, [&] { explorer::moveStepState(trace, keyframes, jumping, k); });
        worstJump = ms > worstJump ? ms : worstJump;
        if (k == 0 && from == last) {
            backToFirst = ms;
        }
        // Should this jump occur more than once, the latest timing is the one reported; the fixed
        // list alone makes it twice.
        if (k == last && from == 0) {
            onToLast = ms;
        }
    }

    bench::ExplorerFrame zoomedOut(setup, trace);
    // Draws the same picture ten times and keeps the quickest, so a slower first draw does not
    // show in the figure.
    const double frame = bestMilliseconds(10, [&] { zoomedOut.draw(); });

    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| maze, A*: records in the trace | %d |\n", last);
    std::printf("| bytes a trace record (TraceStep) | %zu |\n", sizeof(explorer::TraceStep));
    std::printf(
        "| building the trace (search, steps, the cheapest routes), ms, median of %d (spread) | "
        "%.0f (%.0f %%) |\n",
        kRunRepetitions, build, runs[0].percent());
    std::printf(
        "| the window's run: the trace and every key's summary, ms, median of %d (spread) | "
        "%.0f (%.0f %%) |\n",
        kRunRepetitions, run, runs[1].percent());
    std::printf("| the window's run ÷ building the trace (target at most 1.3) | %.2f |\n",
                run / build);
    std::printf(
        "| the same as six traces of their own, ms, median of %d (spread) | %.0f (%.0f %%) |\n",
        kRunRepetitions, sixTraces, runs[2].percent());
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

// The cheapest length of every problem, by a Dijkstra of its own in double with the moves the
// scenario lengths assume (no corner cut, diagonals of the square root of 2), so that the run
// has the expected lengths to match: -1 where the goal cannot be reached.
double independentLength(const Grid& grid, std::int32_t sx, std::int32_t sy, std::int32_t gx,
                         std::int32_t gy) {
    const std::int32_t w = grid.width;
    // A cost of -1 marks a cell not reached yet, which no real cost can be mistaken for, as those
    // start at 0.
    std::vector<double> cost(static_cast<std::size_t>(w) * grid.height, -1.0);
    using Entry = std::pair<double, std::int32_t>;
    // std::greater turns the queue into one that gives the smallest cost first; equal costs come
    // out by the lower cell index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    open.push({0.0, sx + sy * w});
    cost[static_cast<std::size_t>(sx + sy * w)] = 0.0;
    std::vector<bool> done(cost.size(), false);
    while (!open.empty()) {
        const Entry entry = open.top();
        open.pop();
        const std::int32_t cell = entry.second;
        // A cell is pushed again whenever a cheaper way to it turns up, and the older entries stay
        // in the queue. The first one popped is the cheapest, so later ones are skipped.
        if (done[static_cast<std::size_t>(cell)]) {
            continue;
        }
        done[static_cast<std::size_t>(cell)] = true;
        const std::int32_t x = cell % w;
        const std::int32_t y = cell / w;
        // The goal is tested when popped, not when first reached, because only then is its cost
        // final. A start that is also the goal returns 0 at once.
        if (x == gx && y == gy) {
            return entry.first;
        }
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const std::int32_t nx = x + dx;
                const std::int32_t ny = y + dy;
                // The bounds test stands before the lookup so that at() is not called for a cell
                // outside the grid.
                if ((dx == 0 && dy == 0) || !grid.contains(nx, ny) ||
                    grid.at(nx, ny).walkable != 1) {
                    continue;
                }
                // A diagonal step needs both cells beside it to be open. They need no bounds test
                // of their own: each takes one coordinate from the current cell and one from the
                // neighbour, and both of those are inside the grid.
                if (dx != 0 && dy != 0 &&
                    (grid.at(x + dx, y).walkable != 1 || grid.at(x, y + dy).walkable != 1)) {
                    continue;
                }
                // Terrain weights are left out, which fits a field where each cell weighs 1. Going
                // from (1, 1) to (3, 2) over open ground costs 1 + 1.41421 = 2.41421.
                const double next = entry.first + (dx != 0 && dy != 0 ? std::sqrt(2.0) : 1.0);
                double& known = cost[static_cast<std::size_t>(nx + ny * w)];
                // Only a strictly lower cost is pushed, so ties add no entries, and a cell already
                // done is not reopened, since its cost cannot drop any more.
                if (known < 0.0 || next < known) {
                    known = next;
                    open.push({next, nx + ny * w});
                }
            }
        }
    }
    return -1.0;
}

// Writes a map and a scenario with lengths worked out here, runs that file on 1, 2, 4 and 8
// threads, and compares speed, exit status and printed lines with the run on one thread.
void scenarioRows() {
    // More than the other figures: the machine is shared, and the best of them is compared.
    constexpr int kRepetitions = 9;
    std::printf("## --scen on 1,000 problems of a 512² map\n\n");
    Grid grid(512, 512);
    fillField(grid, 0x5CE4);
    // The map is written as text, four header lines and then one line for each row, with '.' for
    // ground and '@' for rock, from the same grid that the expected lengths are worked out on.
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
    // Only accepted problems are counted, so the loop redraws until it has 1,000. All four
    // coordinates are drawn before any test, which keeps the sequence simple and the same on each
    // run. A start equal to its goal is accepted, with length 0.
    while (problems < 1000) {
        const auto sx = static_cast<std::int32_t>(random.below(512));
        const auto sy = static_cast<std::int32_t>(random.below(512));
        const auto gx = static_cast<std::int32_t>(random.below(512));
        const auto gy = static_cast<std::int32_t>(random.below(512));
        if (grid.at(sx, sy).walkable != 1 || grid.at(gx, gy).walkable != 1) {
            continue;
        }
        const double length = independentLength(grid, sx, sy, gx, gy);
        // Pairs with no path between them are dropped, so each line of the scenario has a real
        // length to be matched.
        if (length < 0.0) {
            continue;
        }
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.8f", length);
        // Nine fields parted by tabs: a bucket, the map's name, its width and height, start x and
        // y, goal x and y, and the expected length. The name has to match the map file written
        // below.
        scenario += "0\tfield512.map\t512\t512\t" + std::to_string(sx) + "\t" + std::to_string(sy) +
                    "\t" + std::to_string(gx) + "\t" + std::to_string(gy) + "\t" + expected + "\n";
        ++problems;
    }
    const std::string folder = "/tmp/explorer_bench_scen";
    std::system(("mkdir -p " + folder).c_str());
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the first job reads them.
    std::ofstream(folder + "/field512.map") << map;
    std::ofstream(folder + "/field512.map.scen") << scenario;

    const std::vector<std::size_t> threads = {1, 2, 4, 8};
    // Starting at -1 keeps a run that never stored its status from passing for a success, which is
    // 0.
    std::vector<int> statuses(threads.size(), -1);
    std::vector<std::string> outputs(threads.size());
    std::vector<std::function<void()>> jobs;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        // The index is captured by value because the job runs after the loop has ended; the
        // arrays, the folder and the thread counts are captured by reference and outlive the jobs.
        jobs.push_back([&, i] {
            explorer::ScenarioRunOptions options;
            options.scenarioPath = folder + "/field512.map.scen";
            options.jobs = threads[i];
            std::ostringstream out;
            std::ostringstream err;
            // Each repetition overwrites the status and the output, so the checks below look at
            // the last repetition of each thread count.
            statuses[i] = explorer::runScenarioFile(options, out, err);
            outputs[i] = out.str();
        });
    }
    const std::vector<Spread> spreads = interleaved(kRepetitions, jobs);
    // The same lines on any number of threads, but the time column.
    const auto withoutTimes = [](const std::string& text) {
        std::string kept;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Only a line ending in " ms" loses its last column: "a, b, 1.2 ms" becomes "a, b",
            // while other lines are kept whole. If such a line has no comma, the search gives npos
            // and substr keeps all of it.
            const std::size_t comma = line.rfind(", ");
            kept += (line.size() > 3 && line.compare(line.size() - 3, 3, " ms") == 0
                         ? line.substr(0, comma)
                         : line) +
                    "\n";
        }
        return kept;
    };
    std::printf(
        "The whole run (reading the files included), A*, the expected lengths from a Dijkstra "
        "of the benchmark's own in double; seconds, %d interleaved repetitions (the order turned "
        "each time): the best, the median and the spread (lowest to highest, as a share of the "
        "median); %zu threads the machine offers. The machine is shared with other builds, "
        "which take cores from the threads at random moments, so the throughput is compared "
        "on the best repetition of each, the run least disturbed; the medians' ratio "
        "beside it.\n\n",
        kRepetitions, explorer::machineThreads());
    std::printf(
        "| --jobs | best, s | median, s | spread | throughput ÷ one thread's (best) | the same "
        "of the medians | target 0.75 × N | exit status | lines as with one thread "
        "|\n|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < threads.size(); ++i) {
        // Measured against the first entry, which is the run on one thread, so that row reads
        // 1.00. With 8 s on one thread and 2.5 s on four, the figure is 3.2, and the target of
        // 0.75 x 4 = 3 is met.
        const double speedUp = spreads[0].low / spreads[i].low;
        const double medianSpeedUp = spreads[0].median / spreads[i].median;
        // The first row is compared with itself and so says yes; the other rows show whether
        // sharing the work among threads changed a result or the order of the lines.
        const bool same = withoutTimes(outputs[i]) == withoutTimes(outputs[0]);
        std::printf("| %zu | %.3f | %.3f | %.0f %% | %.2f | %.2f | %s | %d | %s |\n", threads[i],
                    spreads[i].low / 1000.0, spreads[i].median / 1000.0, spreads[i].percent(),
                    speedUp, medianSpeedUp,
                    speedUp >= 0.75 * static_cast<double>(threads[i]) ? "met" : "missed",
                    statuses[i], same ? "yes" : "NO");
        // Wrong results fail the benchmark, but a missed throughput target does not, since that
        // depends on how busy the machine is.
        if (statuses[i] != 0 || !same) {
            failed = true;
        }
    }
    std::printf("\n");
}

}  // namespace

// The report goes to standard output and path check failures to standard error, so a redirected
// report stays readable. All three sections run even after a failure, and the exit status tells of
// it at the end.
int main() {
    std::printf("# Explorer at scale\n\n");
    searchRows();
    traceRows();
    scenarioRows();
    return failed ? 1 : 0;
}
