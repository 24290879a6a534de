// The lab's command: its lists read, its problems loaded (every map once), its runs spread over
// threads and its files written only when every run is done.
#include "lab_run.h"

#include "explorer_startup.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "lab_chart_png.h"
#include "lab_chart_svg.h"
#include "lab_csv.h"
#include "output_file.h"
#include "quoted_text.h"
#include "scenario_file.h"
#include "scenario_maps.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

namespace explorer {

namespace {

// Sweeps combinations of search settings over one grid or the problems of a scenario file, and
// writes the rows as CSV with an optional chart. runLabCommand parses the typed lists, loads the
// input, parses the lists again with the loaded diagonal rule, tries the outputs, and hands its
// share of the tasks to runLab. LabInput owns the setups that its problems point into, so it has
// to outlive the searches. The worker threads share a task counter and fill separate rows, and the
// files are written after all of them have joined.
std::vector<std::string> listItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    // Empty items are kept so that the parser gets to judge them: "a,,b" gives three items, and a
    // trailing comma gives an empty last one.
    while (true) {
        const std::size_t comma = text.find(',', at);
        items.push_back(
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) {
            return items;
        }
        at = comma + 1;
    }
}

// Each item of the list read into values, or the line that says which is refused.
template <typename Value, typename Parse>
bool parseList(const char* option, const std::string& text, const std::string& choices, Parse parse,
               std::vector<Value>& values, std::string& error) {
    // A list that was not typed leaves values as it came in, which is how the defaults set by
    // parseLabChoices survive.
    if (text.empty()) {
        return true;
    }
    // A typed list replaces the defaults instead of adding to them. After a refusal values holds
    // just the items before the refused one, so a caller must not use it.
    values.clear();
    for (const std::string& item : listItems(text)) {
        Value value{};
        if (!parse(item, value)) {
            error = std::string(option) + ": " + quotedWord(item) + " is not one of " + choices;
            return false;
        }
        // A repeated item keeps its first place: 2,1,2 gives 2,1, so no combination is run twice
        // for it.
        if (std::find(values.begin(), values.end(), value) == values.end()) {
            values.push_back(value);
        }
    }
    return true;
}

// Why a scenario's problem cannot be searched on its map, or empty: as --scen says it.
std::string refusalOf(const ScenarioProblem& problem, const GridSetup& map) {
    return scenarioProblemRefusal(problem, map.width, map.height,
                                  [&map](std::int32_t x, std::int32_t y) {
                                      return map.at(x, y).walkable == 1;
                                  });
}

// What the lab searches: the setups it owns and the problems that point into them.
struct LabInput {
    // Held through unique_ptr so that a setup keeps its address when the vector grows; the
    // problems store that address.
    std::vector<std::unique_ptr<GridSetup>> setups;
    std::vector<LabProblem> problems;
    search::DiagonalRule rule = search::DiagonalRule::Always;
};

bool loadGridInput(const ExplorerOptions& options, LabInput& input, std::string& error) {
    auto setup = std::make_unique<GridSetup>();
    GridFileChoices choices;
    if (!loadGridFile(options.gridPath, *setup, choices, error)) {
        return false;
    }
    if (!setup->hasStart() || !setup->hasGoal()) {
        // With both missing, the line names the start alone.
        error = shownPath(options.gridPath) + ": the grid has no " +
                (setup->hasStart() ? "goal" : "start") + " to search for";
        return false;
    }
    input.rule = settingsFor(options, choices).diagonals;
    LabProblem problem;
    // The pointer is taken while setup still owns the grid. Moving the unique_ptr into the vector
    // below leaves the grid itself where it is, so the pointer stays good.
    problem.setup = setup.get();
    input.problems.push_back(problem);
    input.setups.push_back(std::move(setup));
    return true;
}

// Each problem a setup of its own (its map's terrain, its start and goal), the maps read once.
bool loadScenarioInput(const ExplorerOptions& options, LabInput& input, std::ostream& err,
                       const char* programName, std::string& error) {
    std::vector<ScenarioProblem> problems;
    if (!loadScenarioFile(options.scenarioPath, problems, error)) {
        return false;
    }
    input.rule = search::DiagonalRule::BothOpen;  // the benchmarks' moves
    // Each map file read once, however its path is spelled.
    std::map<MapFileKey, GridSetup> maps;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const ScenarioProblem& problem = problems[i];
        const std::string path = scenarioMapPath(options.scenarioPath, options.gridPath, problem);
        const MapFileKey key = mapFileKeyOf(path);
        // The count is tested before maps[key] creates the entry, so a file already held is not
        // loaded again. A failed load leaves an unfilled entry behind, but the whole function ends
        // there and the cache goes with it.
        if (maps.count(key) == 0 && !loadGridFile(path, maps[key], error)) {
            return false;
        }
        const GridSetup& map = maps[key];
        const std::string refusal = refusalOf(problem, map);
        // A problem that does not fit its map costs one line on err and the others go on. Should
        // every problem be refused, the result is still true, with an empty problem list.
        if (!refusal.empty()) {
            err << programName << ": " << shownPath(options.scenarioPath) << ": problem " << i + 1
                << " not searched: " << refusal << '\n';
            continue;
        }
        // A copy, because start and goal differ from problem to problem while the cached map has
        // to stay as it was read for the next one.
        auto setup = std::make_unique<GridSetup>(map);
        setup->startX = problem.startX;
        setup->startY = problem.startY;
        setup->goalX = problem.goalX;
        setup->goalY = problem.goalY;
        LabProblem entry;
        entry.setup = setup.get();
        entry.fromScenario = true;
        entry.bucket = problem.bucket;
        // Counted from 1 and with refused problems included: if the second of three is refused,
        // the entries carry 1 and 3, the places they have in the file.
        entry.number = static_cast<std::int32_t>(i + 1);
        entry.expected = problem.optimalLength;
        input.problems.push_back(entry);
        input.setups.push_back(std::move(setup));
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes, std::string& error) {
    files::SaveFailure failure;
    if (!files::writeOutput(path.c_str(), bytes.data(), bytes.size(), failure)) {
        error = "cannot write " +
                (path == "-" ? std::string("standard output") : "'" + shownPath(path) + "'") +
                ": " + describeSaveFailure(failure);
        return false;
    }
    return true;
}

// A path ending in .png gets the chart's picture, any other its SVG.
bool writeChart(const char* programName, const std::string& path, const std::vector<LabRow>& rows,
                const std::string& title, std::string& error) {
    if (!wantsPngChart(path)) {
        return writeFile(path, labChartSvg(rows, title), error);
    }
    std::vector<unsigned char> png;
    std::string reason;
    if (!encodeLabChartPng(programName, rows, title, png, reason)) {
        // An empty reason becomes an empty error, and runLabCommand then prints no line of its
        // own.
        error = reason.empty() ? "" : "cannot write '" + shownPath(path) + "': " + reason;
        return false;
    }
    // The string is only a carrier for the bytes. Its length travels with it, so zero bytes within
    // the picture are kept.
    return writeFile(path, std::string(png.begin(), png.end()), error);
}

// maps/arena.map gives arena.map. A path without a slash is used whole, and one that ends in a
// slash gives an empty title.
std::string titleOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool parseLabChoices(const ExplorerOptions& options, search::DiagonalRule gridRule,
                     LabChoices& choices, std::string& error) {
    // Every call starts again from the defaults, so a second call with another rule keeps nothing
    // of the first. The chain below stops at the first refused list, which leaves exactly one
    // message in error.
    choices = defaultLabChoices(gridRule);
    return parseList("--keys", options.keysList, joinedSearchNames(", ", " or "), parseSearchName,
                     choices.keys, error) &&
           parseList("--heuristics", options.heuristicsList, joinedHeuristicNames(", ", " or "),
                     parseHeuristic, choices.heuristics, error) &&
           parseList("--weights", options.weightsList, "1 to 10 in steps of 0.5", parseWeight,
                     choices.weights, error) &&
           parseList("--diagonals", options.diagonalsList, joinedDiagonalRuleNames(", ", " or "),
                     parseDiagonalRule, choices.diagonals, error);
}

std::vector<LabRow> runLab(const std::vector<SearchSettings>& combinations,
                           const std::vector<LabProblem>& problems,
                           const std::vector<LabTask>& tasks, std::int32_t jobs, LabClock clock) {
    // Sized before any thread starts, so the vector never moves while threads write to it. Row i
    // belongs to task i whichever thread runs it, which keeps the order independent of timing.
    std::vector<LabRow> rows(tasks.size());
    std::atomic<std::size_t> next{0};
    // Each thread takes the next task and writes only that task's row.
    const auto work = [&]() {
        // The atomic next++ gives out each index once, even when threads ask together. With three
        // tasks and two threads, 0, 1 and 2 are each run once, and each thread stops at the first
        // index past the end.
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            rows[i] = runLabTask(combinations, problems, tasks[i], clock);
        }
    };
    // A jobs value below 1 counts as 1, and there are never more threads than tasks: 8 jobs for 3
    // tasks give 3 threads, and no tasks at all give 1.
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                                                      std::max<std::size_t>(tasks.size(), 1));
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread works too: for 3 threads, two are started here and
    // the third is the plain work() call.
    for (std::size_t t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    // The workers reach rows and next by reference, so all must have ended before this function
    // returns. Destroying a std::thread that is still joinable would also end the program.
    for (std::thread& worker : workers) {
        worker.join();
    }
    return rows;
}

int runLabCommand(const char* programName, const ExplorerOptions& options, std::ostream& err,
                  LabClock clock) {
    LabInput input;
    std::string error;
    LabChoices choices;
    // The lists are checked before any file is read; their defaults wait for the grid's rule.
    if (!parseLabChoices(options, input.rule, choices, error)) {
        err << programName << ": " << error << '\n';
        return 2;
    }
    const bool loaded = options.scenarioPath.empty()
                            ? loadGridInput(options, input, error)
                            : loadScenarioInput(options, input, err, programName, error);
    // The second parse fills in the defaults for the rule just loaded, while lists that were typed
    // win as before. A failed load skips it, so error still holds the loader's message.
    if (!loaded || !parseLabChoices(options, input.rule, choices, error)) {
        err << programName << ": " << error << '\n';
        return 2;
    }
    // Both paths are tried before the searches, so an output that cannot be written is reported
    // without waiting for a long run. An empty path is passed over.
    for (const std::string* output : {&options.labPath, &options.labChartPath}) {
        files::SaveFailure failure;
        if (!output->empty() && !files::checkOutput(output->c_str(), failure)) {
            err << programName << ": cannot write '" << *output
                << "': " << describeSaveFailure(failure) << '\n';
            return 1;
        }
    }
    const std::vector<SearchSettings> combinations = labCombinations(choices);
    const std::vector<LabTask> tasks = shardOf(labTasks(combinations.size(), input.problems.size()),
                                               options.shardIndex, options.shardCount);
    // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
    const std::int32_t jobs =
        options.jobs > 0
            ? options.jobs
            : static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<LabRow> rows = runLab(combinations, input.problems, tasks, jobs, clock);
    const std::string csv = labCsv(rows, input.problems, !options.scenarioPath.empty());
    const std::string title =
        titleOf(options.scenarioPath.empty() ? options.gridPath : options.scenarioPath);
    // The CSV goes first. If it fails the chart is not tried; if the chart fails, the CSV has
    // already been written and the result is still 1.
    if (!writeFile(options.labPath, csv, error) ||
        (!options.labChartPath.empty() && !writeChart(programName, options.labChartPath, rows,
                                                      title, error))) {
        // A start-up that failed has said why in its own line.
        if (!error.empty()) {
            err << programName << ": " << error << '\n';
        }
        return 1;
    }
    return 0;
}

}  // namespace explorer
