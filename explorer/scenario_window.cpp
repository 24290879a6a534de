// Scenario problems in the window: the map read once, each problem's markers placed on it.
#include "scenario_window.h"

#include "benchmark_map.h"
#include "explorer_app.h"
#include "grid_file_io.h"
#include "panel_text.h"
#include "quoted_text.h"

#include <utility>

namespace explorer {

namespace {

// The problem's start and goal on the map, or why it cannot be searched there.
std::string placeProblem(const ShownScenario& scenario, GridSetup& setup) {
    // scenario.index must lie within scenario.problems; nothing here checks it.
    const ScenarioProblem& problem = scenario.problems[scenario.index];
    // Each problem gets its own copy of the map, so the markers set below never reach
    // scenario.map. The copy is made before the check, so a refused problem still leaves a grid to
    // show.
    setup = scenario.map;
    const std::string refusal = scenarioProblemRefusal(
        problem, setup.width, setup.height,
        [&setup](std::int32_t x, std::int32_t y) { return setup.at(x, y).walkable == 1; });
    // After a refusal the setup keeps the markers the map came with, and the caller gets the
    // reason.
    if (refusal.empty()) {
        setup.startX = problem.startX;
        setup.startY = problem.startY;
        setup.goalX = problem.goalX;
        setup.goalY = problem.goalY;
    }
    return refusal;
}

// The map of the problem at scenario.index, unless it is the one held.
bool readProblemMap(ShownScenario& scenario, std::string& message) {
    const ScenarioProblem& problem = scenario.problems[scenario.index];
    const std::string mapPath = scenarioMapPath(scenario.path, std::string(), problem);
    // Neighbouring problems on the same map need no second read; only a change of path loads a
    // file.
    if (mapPath == scenario.mapPath) {
        return true;
    }
    BenchmarkMap map;
    if (!loadBenchmarkMapFile(mapPath, shownScenarioMapPath(scenario.path, std::string(), problem),
                              map, message)) {
        // Records which file could not be loaded. The map and mapPath held before stay as they
        // were, so they still belong together.
        scenario.missingMap = mapPath;
        return false;
    }
    benchmarkMapSetup(std::move(map), scenario.map, scenario.choices);
    // Set only once the new map is in place, because the test above takes this path as proof of
    // which map is held.
    scenario.mapPath = mapPath;
    scenario.missingMap.clear();
    return true;
}

std::string problemNumber(const ShownScenario& scenario) {
    // The index counts from 0 and the text from 1: index 1 among five problems reads "problem 2 of
    // 5".
    return "problem " + std::to_string(scenario.index + 1) + " of " +
           std::to_string(scenario.problems.size());
}

// "'a.scen':3: problem 2 of 5 is not searched: start (3,4) is not passable".
std::string refusalMessage(const ShownScenario& scenario, const std::string& refusal) {
    return shownPath(scenario.path) + ":" +
           std::to_string(scenario.problems[scenario.index].line) + ": " +
           problemNumber(scenario) + " is not searched: " + refusal;
}

// The grid of the problem shown, searched as the window searches now; a problem that cannot be
// searched shows its map with the refusal.
void showProblem(ExplorerState& s, const GridSetup& setup, const std::string& refused) {
    // Read before the old trace is dropped and the new grid installed, so that those calls cannot
    // affect the choice between comparing and a single search.
    const bool comparing = s.comparing;
    dropTrace(s);
    installSetup(s, setup);
    s.sourceFormat = GridFileFormat::BenchmarkMap;
    s.fileComments.clear();
    // A refused problem starts no search, so the refusal is the last thing written to the message
    // here.
    if (!refused.empty()) {
        s.message = refused;
    } else if (comparing) {
        startComparing(s);
    } else {
        runSearch(s, s.settings);
    }
}

// Makes the problem at index the one shown. A map that cannot be read puts the old index back and
// leaves the grid on screen alone. A problem that is merely refused keeps the new index, so the
// next and previous steps go on from it. The caller has to pass an index within the list.
void moveToProblem(ExplorerState& s, std::size_t index) {
    s.redraw = true;
    ShownScenario& scenario = s.scenario;
    const std::size_t before = scenario.index;
    // Set before the map is read, since readProblemMap and placeProblem take the problem from
    // scenario.index.
    scenario.index = index;
    std::string message;
    if (!readProblemMap(scenario, message)) {
        scenario.index = before;
        s.message = message;
        return;
    }
    GridSetup setup;
    const std::string refusal = placeProblem(scenario, setup);
    // An empty refusal is passed on as it is, because showProblem takes any text as a reason not
    // to search.
    showProblem(s, setup, refusal.empty() ? refusal : refusalMessage(scenario, refusal));
}

}  // namespace

bool isScenarioPath(const std::string& path) {
    static const std::string kEnding = ".scen";
    // The size must exceed the ending's, so a path that is just ".scen" does not count; this also
    // keeps the subtraction below from wrapping. The comparison heeds case, so "a.SCEN" is no
    // scenario path.
    return path.size() > kEnding.size() &&
           path.compare(path.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}

// Reads a scenario and places the problem it begins with. True means that the file and its map
// were loaded, not that the problem can be searched: a refusal also returns true, with the reason
// in message, so callers must look at both. The work is done on local copies, so on failure setup
// is untouched and scenario changes at most in missingMap.
bool readScenarioStart(const std::string& path, ShownScenario& scenario, GridSetup& setup,
                       std::string& message) {
    ShownScenario read;
    read.path = path;
    if (!loadScenarioFile(path, read.problems, message)) {
        return false;
    }
    if (!readProblemMap(read, message)) {
        scenario.missingMap = read.missingMap;
        return false;
    }
    GridSetup placed;
    const std::string refusal = placeProblem(read, placed);
    // The map is shown all the same, so that the next problem can be chosen.
    message = refusal.empty() ? refusal : refusalMessage(read, refusal);
    scenario = std::move(read);
    setup = std::move(placed);
    return true;
}

bool openScenario(ExplorerState& s) {
    s.redraw = true;
    ShownScenario read;
    GridSetup setup;
    std::string message;
    if (!readScenarioStart(s.gridPath, read, setup, message)) {
        // Only the missing path is taken over, so a scenario that was already open stays open with
        // its problems and its map.
        s.scenario.missingMap = read.missingMap;
        s.message = message;
        return false;
    }
    s.scenario = std::move(read);
    // The choices that came with the map go into the settings before showProblem, which searches
    // with them.
    s.settings = chosenSettings(s.settings, s.scenario.choices);
    showProblem(s, setup, message);
    // A refused problem keeps the refusal that showProblem has just put in the message.
    if (message.empty()) {
        s.message = "Opened " + shownPath(s.gridPath) + ", " + problemNumber(s.scenario);
    }
    return true;
}

void nextScenarioProblem(ExplorerState& s) {
    // An empty path is the sign that no scenario is open.
    if (s.scenario.path.empty()) {
        s.message = "No scenario is open: open a .scen file first";
        s.redraw = true;
    } else if (s.scenario.index + 1 >= s.scenario.problems.size()) {
        s.message = "This is the scenario's last problem (" + problemNumber(s.scenario) + ")";
        s.redraw = true;
    } else {
        moveToProblem(s, s.scenario.index + 1);
    }
}

void previousScenarioProblem(ExplorerState& s) {
    if (s.scenario.path.empty()) {
        s.message = "No scenario is open: open a .scen file first";
        s.redraw = true;
    } else if (s.scenario.index == 0) {
        s.message = "This is the scenario's first problem (" + problemNumber(s.scenario) + ")";
        s.redraw = true;
    } else {
        moveToProblem(s, s.scenario.index - 1);
    }
}

std::string scenarioPanelLine(const ExplorerState& s) {
    if (s.scenario.path.empty()) {
        // An empty string means that there is nothing to say about a scenario.
        return std::string();
    }
    const ScenarioProblem& problem = s.scenario.problems[s.scenario.index];
    return "Scenario " + shownPath(s.scenario.path) + ": " + problemNumber(s.scenario) +
           ", bucket " + std::to_string(problem.bucket);
}

std::string scenarioExpectedLine(const ExplorerState& s) {
    // One search's trace is needed for the verdict, so there is no line while comparing or before
    // a search has run.
    if (s.scenario.path.empty() || !s.hasTrace || s.comparing) {
        return std::string();
    }
    const ScenarioProblem& problem = s.scenario.problems[s.scenario.index];
    // The markers are taken from the setup the trace was made on, not from the grid as it is now,
    // so the verdict belongs to the path cost it is judged by.
    const GridSetup& searched = s.trace.setup;
    // Once the markers are moved the search is of another problem than the file's.
    if (searched.startX != problem.startX || searched.startY != problem.startY ||
        searched.goalX != problem.goalX || searched.goalY != problem.goalY) {
        return std::string();
    }
    const double expected = problem.optimalLength;
    const TraceSummary& summary = s.trace.summary;
    // A search that did not reach the goal counts as differing, whatever length the file gives.
    // The lengths go through lengthsAgree instead of a plain equality test.
    const bool same = summary.reached && lengthsAgree(expected, summary.exactPathCost);
    return "Expected " + readableCost(expected) + " by the file: " +
           (same ? "the same" : "differs");
}

}  // namespace explorer
