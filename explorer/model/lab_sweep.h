// The heuristic lab: every combination of keys, distances, weights and diagonal rules searched
// on a grid or on each problem of a scenario file, with the figures a row of the lab's table
// holds.
#pragma once

#include "grid_setup.h"
#include "search_settings.h"

#include <cstdint>
#include <vector>

namespace explorer {

struct LabChoices {
    std::vector<SearchChoice> keys;
    std::vector<HeuristicChoice> heuristics;
    std::vector<float> weights;
    std::vector<search::DiagonalRule> diagonals;
};

// Every key, every distance, W 1 1.5 2 3 5, and the one rule given.
LabChoices defaultLabChoices(search::DiagonalRule rule);

// Whether a key's order reads the chosen distance, and its weight.
bool keyReadsDistance(SearchChoice choice);
bool keyReadsWeight(SearchChoice choice);

// The combinations in the order rule, key, distance, weight. A key that reads no distance runs
// with the first distance only, and one that reads no weight with the first weight only: the
// others would repeat its search exactly.
std::vector<SearchSettings> labCombinations(const LabChoices& choices);

// A problem: a setup with its start and goal, and for a scenario's line its bucket, its number
// in the file (from 1) and the length the file gives.
struct LabProblem {
    const GridSetup* setup = nullptr;
    bool fromScenario = false;
    long bucket = 0;
    std::int32_t number = 0;
    double expected = 0.0;
};

struct LabRow {
    SearchSettings settings;
    std::size_t problem = 0;  // into the problems given
    std::int32_t closed = 0;  // the export's expanded
    std::int32_t pushes = 0;
    std::int32_t pops = 0;
    bool reached = false;
    double cost = 0.0;  // the path's stored cost, when reached
    bool cheapestKnown = false;
    double cheapest = 0.0;
    double ratio = 0.0;  // the path's exact cost over the cheapest's, when both are known
    double milliseconds = 0.0;
};

// The runs in order: every combination, and within it every problem.
struct LabTask {
    std::size_t combination;
    std::size_t problem;
};
std::vector<LabTask> labTasks(std::size_t combinations, std::size_t problems);

// Shard k of n (k from 1): a run of consecutive tasks, so that the shards in order hold the
// tasks in order, each once.
std::vector<LabTask> shardOf(const std::vector<LabTask>& tasks, std::int32_t k, std::int32_t n);

// Milliseconds from any fixed point.
using LabClock = double (*)();

// One search's row.
LabRow runLabTask(const std::vector<SearchSettings>& combinations,
                  const std::vector<LabProblem>& problems, const LabTask& task, LabClock clock);

}  // namespace explorer
