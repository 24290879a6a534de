// search_explorer --scen: every problem of a scenario file searched on its map, without a
// window, its length checked against the one the file gives.
#pragma once

#include "scenario_file.h"
#include "search_settings.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace explorer {

struct ScenarioRunOptions {
    std::string scenarioPath;
    // Every problem on this map when given; else each on the map its line names, relative to
    // the scenario file's folder.
    std::string mapPath;
    // The key and its weight; the moves and the distance are the benchmarks' own, whatever
    // the settings say: both-open diagonals and the octile distance.
    SearchSettings settings;
    // How many problems are searched at once, each thread with a grid of its own; 0 for as
    // many as the machine runs. The output is the same, in the file's order, but the times.
    std::size_t jobs = 0;
};

// The settings a scenario is searched with: the key and weight of base, the benchmarks' moves.
SearchSettings scenarioSettings(const SearchSettings& base);

// Milliseconds from any fixed point: the time a problem took is the difference of two readings,
// both on the thread that searched it (so a clock read from several threads at once must bear it).
using MillisecondClock = double (*)();
double steadyMilliseconds();

// Writes one line a problem and then "N of M scenarios match" to out. The exit status: 0 when
// every problem matches, 1 when any does not (a start or goal off the map or not passable
// counts as one that does not), 2 when the scenario file or a map cannot be read, with the one
// line that says why on err and nothing on out.
int runScenarioFile(const ScenarioRunOptions& options, std::ostream& out, std::ostream& err,
                    MillisecondClock clock = steadyMilliseconds);

}  // namespace explorer
