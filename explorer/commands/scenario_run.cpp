// The scenario runner: maps read once each, then one search a problem with the moves the
// benchmarks assume (no corner cut, octile distance), no records kept, the problems shared out
// over threads and their lines written in the file's order.
#include "scenario_run.h"

#include "benchmark_map.h"
#include "quoted_text.h"
#include "scenario_file.h"
#include "scenario_maps.h"

#include "grid.h"
#include "heuristics.h"
#include "parallel_tasks.h"
#include "search_workspace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

namespace explorer {

namespace {

// The searches' own records are not needed here: only what the grid holds afterwards.
struct DiscardSteps {
    void operator()(const StepRecord& /*record*/) const {}
};

std::string mapPathOf(const ScenarioRunOptions& options, const ScenarioProblem& problem) {
    return scenarioMapPath(options.scenarioPath, options.mapPath, problem);
}

std::string shownMapPath(const ScenarioRunOptions& options, const ScenarioProblem& problem) {
    return shownScenarioMapPath(options.scenarioPath, options.mapPath, problem);
}

std::string cellText(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::string lengthText(double length) {
    // Room for the largest finite length a file can give (about 1.8e308) in full.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.8f", length);
    return buffer;
}

// Why the problem cannot be searched on the map, or empty when it can.
std::string refusalOf(const ScenarioProblem& problem, const LoadedMap& map) {
    return scenarioProblemRefusal(problem, map.width, map.height,
                                  [&map](std::int32_t x, std::int32_t y) {
                                      return map.grid->at(x, y).walkable == 1;
                                  });
}

struct ProblemResult {
    std::string refusal;  // why it was not searched, or empty
    bool reached = false;
    float length = 0.0f;
    std::int64_t expanded = 0;
    double took = 0.0;  // milliseconds
};

// A thread's grid: the terrain of the map its last problem was on, reloaded only when the
// next problem is on another.
struct ThreadGrid {
    const LoadedMap* map = nullptr;
    std::unique_ptr<SearchWorkspace> workspace;
};

SearchWorkspace& workspaceFor(ThreadGrid& slot, const LoadedMap& map) {
    if (slot.map != &map) {
        if (!slot.workspace || slot.workspace->grid().width != map.width ||
            slot.workspace->grid().height != map.height) {
            slot.workspace = std::make_unique<SearchWorkspace>(map.width, map.height);
        }
        slot.workspace->load(*map.grid);
        slot.map = &map;
    }
    return *slot.workspace;
}

// Only the cells the search touched are counted (and cleared before the next search), not the
// whole map twice a problem.
void searchProblem(const ScenarioProblem& problem, const SearchSettings& settings,
                   SearchWorkspace& workspace, ProblemResult& result) {
    DiscardSteps discard;
    workspace.search(problem.startX, problem.startY, problem.goalX, problem.goalY,
                     SettingsKey(settings), moveRulesOf(settings), discard);
    const Grid& grid = workspace.grid();
    const Cell& goal = grid.at(problem.goalX, problem.goalY);
    result.reached = goal.closed == 1;
    result.length = goal.pathCost;
    for (const std::uint32_t cell : workspace.touched()) {
        result.expanded += grid.cells[cell].closed;
    }
    // The goal is closed when it is taken, not expanded.
    result.expanded -= result.reached ? 1 : 0;
}

}  // namespace

double steadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

SearchSettings scenarioSettings(const SearchSettings& base) {
    SearchSettings settings = base;
    settings.diagonals = search::DiagonalRule::BothOpen;
    settings.heuristic = HeuristicChoice::Octile;
    return settings;
}

int runScenarioFile(const ScenarioRunOptions& options, std::ostream& out, std::ostream& err,
                    MillisecondClock clock) {
    std::vector<ScenarioProblem> problems;
    std::string message;
    if (!loadScenarioFile(options.scenarioPath, problems, message)) {
        err << message << "\n";
        return 2;
    }
    // Every map is read before the first search, so a damaged one stops the run before any
    // line is written; a file is read once however its path is spelled. The problems are
    // searched on threads, so each map is held until the run ends.
    ScenarioMaps maps;
    for (const ScenarioProblem& problem : problems) {
        if (!maps.add(mapPathOf(options, problem), shownMapPath(options, problem), message)) {
            err << message << "\n";
            return 2;
        }
    }

    const SearchSettings settings = scenarioSettings(options.settings);
    std::vector<const LoadedMap*> problemMaps;
    problemMaps.reserve(problems.size());
    for (const ScenarioProblem& problem : problems) {
        problemMaps.push_back(&maps.at(mapPathOf(options, problem)));
    }
    const std::size_t jobs = options.jobs == 0 ? machineThreads() : options.jobs;
    std::vector<ProblemResult> results(problems.size());
    std::vector<ThreadGrid> grids(std::min(jobs, std::max<std::size_t>(1, problems.size())));
    runTasks(problems.size(), grids.size(), [&](std::size_t task, std::size_t thread) {
        const ScenarioProblem& problem = problems[task];
        const LoadedMap& map = *problemMaps[task];
        ProblemResult& result = results[task];
        result.refusal = refusalOf(problem, map);
        if (!result.refusal.empty()) {
            return;
        }
        SearchWorkspace& workspace = workspaceFor(grids[thread], map);
        const double before = clock();
        searchProblem(problem, settings, workspace, result);
        result.took = clock() - before;
    });

    std::size_t matching = 0;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const ScenarioProblem& problem = problems[i];
        const ProblemResult& result = results[i];
        std::string line = "bucket " + std::to_string(problem.bucket) + ": " +
                           cellText(problem.startX, problem.startY) + " to " +
                           cellText(problem.goalX, problem.goalY) + ", expected " +
                           lengthText(problem.optimalLength) + ", ";
        if (!result.refusal.empty()) {
            out << line << "not searched: " << result.refusal << "\n";
            continue;
        }
        const bool agrees = result.reached && lengthsAgree(problem.optimalLength, result.length);
        matching += agrees ? 1 : 0;
        line += result.reached ? "found " + lengthText(result.length) : "goal not reached";
        line += agrees ? ", match" : ", DIFFERS";
        char figures[96];
        std::snprintf(figures, sizeof figures, ", %lld expanded, %.3f ms",
                      static_cast<long long>(result.expanded), result.took);
        out << line << figures << "\n";
    }
    out << matching << " of " << problems.size() << " scenarios match\n";
    return matching == problems.size() ? 0 : 1;
}

}  // namespace explorer
