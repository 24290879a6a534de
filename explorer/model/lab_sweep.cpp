// Running the lab: the combinations, the order of the runs and their shards, and one run.
#include "lab_sweep.h"

#include "trace.h"

#include <algorithm>

namespace explorer {

// Turns lists of keys, distances, weights and diagonal rules into single timed searches.
// labCombinations expands the lists into settings, labTasks pairs each with each problem, shardOf
// cuts out one contiguous part, and runLabTask carries out one pair. A task holds only indexes, so
// runLabTask needs the same combinations and problems, in the same order, as the tasks were
// counted from.
bool keyReadsDistance(SearchChoice choice) {
    return choice == SearchChoice::Distance || choice == SearchChoice::AStar ||
           choice == SearchChoice::Weighted;
}

bool keyReadsWeight(SearchChoice choice) {
    return choice == SearchChoice::Weighted;
}

LabChoices defaultLabChoices(search::DiagonalRule rule) {
    LabChoices choices;
    for (const SearchKind& kind : kSearchKinds) {
        choices.keys.push_back(kind.choice);
    }
    for (const HeuristicRow& row : kHeuristics) {
        choices.heuristics.push_back(row.heuristic);
    }
    choices.weights = {1.0f, 1.5f, 2.0f, 3.0f, 5.0f};
    choices.diagonals = {rule};
    return choices;
}

std::vector<SearchSettings> labCombinations(const LabChoices& choices) {
    std::vector<SearchSettings> combinations;
    for (const search::DiagonalRule rule : choices.diagonals) {
        for (const SearchChoice key : choices.keys) {
            // A setting the key ignores counts as one value, so no search is repeated for it. With
            // 2 distances and 3 weights, Weighted gives 6 combinations per rule, AStar 2 and a key
            // that reads neither 1.
            const std::size_t distances = keyReadsDistance(key) ? choices.heuristics.size() : 1;
            const std::size_t weights = keyReadsWeight(key) ? choices.weights.size() : 1;
            // The second test guards the indexing below: an empty list yields no combinations,
            // even for keys that ignore it.
            for (std::size_t h = 0; h < distances && h < choices.heuristics.size(); ++h) {
                for (std::size_t w = 0; w < weights && w < choices.weights.size(); ++w) {
                    SearchSettings settings;
                    settings.choice = key;
                    settings.diagonals = rule;
                    settings.heuristic = choices.heuristics[h];
                    settings.weight = choices.weights[w];
                    combinations.push_back(settings);
                }
            }
        }
    }
    return combinations;
}

std::vector<LabTask> labTasks(std::size_t combinations, std::size_t problems) {
    std::vector<LabTask> tasks;
    tasks.reserve(combinations * problems);
    for (std::size_t c = 0; c < combinations; ++c) {
        for (std::size_t p = 0; p < problems; ++p) {
            tasks.push_back(LabTask{c, p});
        }
    }
    return tasks;
}

// k counts from 1 and is clamped to the number of shards; an n below 1 is taken as 1.
std::vector<LabTask> shardOf(const std::vector<LabTask>& tasks, std::int32_t k, std::int32_t n) {
    const std::size_t total = tasks.size();
    const auto shards = static_cast<std::size_t>(std::max(n, 1));
    const auto index =
        static_cast<std::size_t>(std::clamp(k, 1, static_cast<std::int32_t>(shards)));
    // Each shard begins where the one before ends, so no task is lost or doubled. Ten tasks in 3
    // shards split at 0, 3, 6 and 10.
    const std::size_t begin = total * (index - 1) / shards;
    const std::size_t end = total * index / shards;
    return std::vector<LabTask>(tasks.begin() + static_cast<std::ptrdiff_t>(begin),
                                tasks.begin() + static_cast<std::ptrdiff_t>(end));
}

LabRow runLabTask(const std::vector<SearchSettings>& combinations,
                  const std::vector<LabProblem>& problems, const LabTask& task, LabClock clock) {
    LabRow row;
    row.settings = combinations[task.combination];
    row.problem = task.problem;
    const double before = clock();
    // Only this call lies between the two clock readings.
    const TraceSummary summary = summariseSearch(*problems[task.problem].setup, row.settings);
    row.milliseconds = clock() - before;
    row.closed = summary.expanded;
    row.pushes = summary.pushes;
    row.pops = summary.pops;
    row.reached = summary.reached;
    row.cost = static_cast<double>(summary.pathCost);
    row.cheapestKnown = summary.optimalKnown;
    row.cheapest = static_cast<double>(summary.optimalCost);
    // The ratio uses the exact costs, not the ones stored in the row: 12 against 10 gives 1.2.
    // Without a path or a known cheapest cost it keeps its default.
    if (row.reached && row.cheapestKnown && summary.exactOptimalCost > 0.0) {
        row.ratio = summary.exactPathCost / summary.exactOptimalCost;
    } else if (row.reached && row.cheapestKnown) {
        row.ratio = 1.0;  // start and goal the same cell: nothing to pay either way
    }
    return row;
}

}  // namespace explorer
