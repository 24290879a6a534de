// The heuristic lab: its rows against single searches of the same settings, its shards against
// the whole run, its threads against one, the CSV's text, the chart's parts, and the command
// over a grid file and a scenario file.
#include "command_line.h"
#include "grid_file.h"
#include "grid_lab.h"
#include "lab_chart_svg.h"
#include "lab_csv.h"
#include "lab_run.h"
#include "lab_sweep.h"
#include "trace.h"

#include "ascii_setup.h"
#include "file_bytes.h"
#include "random_setup.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using explorer::LabProblem;
using explorer::LabRow;
using explorer::SearchChoice;

// Stands in for the clock that runLab, runLabCommand and runGridLab take. With each reading 0, the
// milliseconds column prints 0, so rows of separate runs can be compared as whole text.
double noTime() {
    return 0.0;
}

// Each problem holds a pointer into the caller's vector, not a grid of its own. The vector must
// outlive the problems and must not grow meanwhile, and a temporary passed here would leave them
// dangling. Problem i is setup i, which is how the tests look up a row's grid from row.problem.
std::vector<LabProblem> problemsOf(const std::vector<explorer::GridSetup>& setups) {
    std::vector<LabProblem> problems;
    for (const explorer::GridSetup& setup : setups) {
        LabProblem problem;
        problem.setup = &setup;
        problems.push_back(problem);
    }
    return problems;
}

// Counts the open list's entries from the trace alone, as a check on the lab's own counter. A
// StepParent record marks a cell gaining a parent and so an entry; the start has no parent, so its
// entry is added by hand. On "S.G" there are two such records and the start, which makes the 3
// pushes the CSV test expects.
std::int32_t pushesOf(const explorer::Trace& trace) {
    std::int32_t pushes = 1;  // the start's entry
    for (const explorer::TraceStep& step : trace.steps) {
        pushes += step.record.kind == StepParent ? 1 : 0;
    }
    return pushes;
}

// Holds the lab's counters against buildTrace, which runs one search at a time from the same grid
// and settings. The three grids cover a wall with dear ground, a random grid, and "S#G", where the
// goal can't be reached and the branch on costs is skipped.
TEST(Lab, EachRowIsWhatASingleSearchOfItsSettingsGives) {
    std::mt19937 random(3);
    const std::vector<explorer::GridSetup> setups = {makeAsciiSetup({"S....", ".##9.", "...#G"}),
                                                     test_support::randomSetup(random, 25, 4),
                                                     makeAsciiSetup({"S#G"})};
    const std::vector<LabProblem> problems = problemsOf(setups);
    explorer::LabChoices choices = explorer::defaultLabChoices(search::DiagonalRule::Always);
    // The defaults carry the one rule they were asked for; giving two here makes the rows differ
    // in their rule as well, so a row searched under the wrong one would show up in the
    // comparison.
    choices.diagonals = {search::DiagonalRule::Always, search::DiagonalRule::BothOpen};
    const auto combinations = explorer::labCombinations(choices);
    const auto tasks = explorer::labTasks(combinations.size(), problems.size());
    const std::vector<LabRow> rows = explorer::runLab(combinations, problems, tasks, 3, noTime);
    ASSERT_EQ(rows.size(), combinations.size() * problems.size());
    // A row names its own problem and settings, so the check relies on those and not on the row's
    // place in the list.
    for (const LabRow& row : rows) {
        const explorer::Trace trace =
            explorer::buildTrace(*problems[row.problem].setup, row.settings);
        SCOPED_TRACE(explorer::labCsvRow(row, problems[row.problem]));
        EXPECT_EQ(row.closed, trace.summary.expanded);
        EXPECT_EQ(row.pops, trace.summary.pops);
        EXPECT_EQ(row.pushes, pushesOf(trace));
        EXPECT_EQ(row.reached, trace.summary.reached);
        EXPECT_EQ(row.cheapestKnown, trace.summary.optimalKnown);
        // Costs mean something only once the goal is reached; other rows leave these columns empty
        // in the CSV. Cost and cheapest must match exactly, while the ratio, being a quotient of
        // the two, is allowed to fall below 1 by rounding.
        if (row.reached) {
            EXPECT_EQ(row.cost, static_cast<double>(trace.summary.pathCost));
            EXPECT_EQ(row.cheapest, static_cast<double>(trace.summary.optimalCost));
            EXPECT_GE(row.ratio, 1.0 - 1e-12);
        }
    }
}

// A search that takes no distance or weight must appear once, not once for each value it would
// ignore. The sum is 3 + 5 + 5 + 25 = 38, a number the chart test also relies on.
TEST(Lab, TheDefaultsRunEachDistinctSearchOnce) {
    const auto combinations =
        explorer::labCombinations(explorer::defaultLabChoices(search::DiagonalRule::OneOpen));
    // direction, Dijkstra and breadth once; distance and A* a distance each; weighted 5 x 5.
    EXPECT_EQ(combinations.size(), 3u + 5u + 5u + 25u);
    // Compares each combination with those before it, 703 pairs for 38 entries, since the right
    // total could still hide one duplicate and one gap.
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        EXPECT_EQ(combinations[i].diagonals, search::DiagonalRule::OneOpen);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(combinations[i], combinations[j]);
        }
    }
}

// Checks the rule that lets separate runs be pasted together: shards 1 to n, joined in that order,
// are the full task list with nothing lost, repeated or moved.
TEST(Lab, ShardsInOrderHoldEveryTaskOnceInOrder) {
    // No combinations gives an empty task list, which must still split without trouble. The others
    // give 1 to 114 tasks, the largest being the 38 default searches over three problems.
    for (const std::size_t combinations : {0u, 1u, 7u, 38u}) {
        for (const std::size_t problems : {1u, 3u}) {
            const auto tasks = explorer::labTasks(combinations, problems);
            // With up to 6 shards and as few as 1 task, some shards have to be empty, and that is
            // allowed. Shards are numbered from 1, as in the command's "1/4".
            for (std::int32_t n = 1; n <= 6; ++n) {
                SCOPED_TRACE(std::to_string(tasks.size()) + " tasks, " + std::to_string(n) +
                             " shards");
                std::vector<explorer::LabTask> joined;
                for (std::int32_t k = 1; k <= n; ++k) {
                    const auto shard = explorer::shardOf(tasks, k, n);
                    // Keeps the shares even: 7 tasks in 3 shards allow at most 7 / 3 + 1 = 3 in
                    // one of them. Without this bound, one shard holding everything would pass the
                    // checks below.
                    EXPECT_LE(shard.size(), tasks.size() / static_cast<std::size_t>(n) + 1);
                    joined.insert(joined.end(), shard.begin(), shard.end());
                }
                // Stops the test here on a wrong length, because the loop below indexes both lists
                // by the same i.
                ASSERT_EQ(joined.size(), tasks.size());
                for (std::size_t i = 0; i < tasks.size(); ++i) {
                    EXPECT_EQ(joined[i].combination, tasks[i].combination);
                    EXPECT_EQ(joined[i].problem, tasks[i].problem);
                }
            }
        }
    }
}

TEST(Lab, TheCsvHoldsAHeaderAndARowARunInNineDigits) {
    const std::vector<explorer::GridSetup> setups = {makeAsciiSetup({"S.G"}),
                                                     makeAsciiSetup({"S#G"})};
    const std::vector<LabProblem> problems = problemsOf(setups);
    explorer::LabChoices choices;
    // Dijkstra uses neither heuristic nor weight, yet its rows print the octile and 1.5 they were
    // given, so each row has the same columns.
    choices.keys = {SearchChoice::Dijkstra, SearchChoice::Weighted};
    choices.heuristics = {explorer::HeuristicChoice::Octile};
    choices.weights = {1.5f};
    choices.diagonals = {search::DiagonalRule::Always};
    const auto combinations = explorer::labCombinations(choices);
    const auto rows = explorer::runLab(combinations, problems,
                                       explorer::labTasks(combinations.size(), 2), 1, noTime);
    // Rows run through the problems of one combination before the next combination. On "S.G" the
    // start and the middle are closed, and the goal is popped without being counted as closed:
    // closed 2, pushes 3, pops 3, cost 2. On "S#G" the start alone is pushed and popped, and cost,
    // cheapest and ratio stay empty instead of showing a 0 that would read as a real cost.
    EXPECT_EQ(explorer::labCsv(rows, problems, false),
              "key,diagonals,heuristic,weight,problems,closed,pushes,pops,cost,cheapest,ratio,"
              "milliseconds\n"
              "dijkstra,always,octile,1.5,1,2,3,3,2,2,1,0\n"
              "dijkstra,always,octile,1.5,1,1,1,1,,,,0\n"
              "weighted,always,octile,1.5,1,2,3,3,2,2,1,0\n"
              "weighted,always,octile,1.5,1,1,1,1,,,,0\n");
    // The short header's last character is its newline. Cutting the long header at that offset
    // leaves just what it adds, so the scenario columns must come after the shared ones.
    EXPECT_EQ(explorer::labCsvHeader(true).substr(explorer::labCsvHeader(false).size() - 1),
              ",bucket,problem,expected\n");
    // Nine significant digits, not nine decimals: leading zeros don't count, trailing zeros are
    // dropped, and a number too large for nine digits turns to exponent form.
    const std::pair<double, const char*> numbers[] = {{1.0, "1"},
                                                      {1.5, "1.5"},
                                                      {16.242640687119284, "16.2426407"},
                                                      {0.000123456789123, "0.000123456789"},
                                                      {123456789012.0, "1.23456789e+11"}};
    for (const auto& [value, text] : numbers) {
        EXPECT_EQ(explorer::labNumber(value), text);
    }
}

TEST(Lab, ThreadsGiveTheRowsOfOneThread) {
    std::mt19937 random(11);
    const std::vector<explorer::GridSetup> setups = {test_support::randomSetup(random, 20, 5),
                                                     test_support::randomSetup(random, 30, 2)};
    const std::vector<LabProblem> problems = problemsOf(setups);
    const auto combinations =
        explorer::labCombinations(explorer::defaultLabChoices(search::DiagonalRule::BothOpen));
    const auto tasks = explorer::labTasks(combinations.size(), problems.size());
    // Comparing the whole text also fixes the order: rows must stand in task order whichever
    // thread finishes first. The constant clock is needed here, as real times would differ between
    // the two runs.
    EXPECT_EQ(explorer::labCsv(explorer::runLab(combinations, problems, tasks, 1, noTime), problems,
                               false),
              explorer::labCsv(explorer::runLab(combinations, problems, tasks, 5, noTime), problems,
                               false));
}

TEST(Lab, TheChartHasItsAxesTheCheapestLineAndAMarkerACombination) {
    const std::vector<explorer::GridSetup> setups = {makeAsciiSetup({"S....", ".##9.", "...#G"})};
    const std::vector<LabProblem> problems = problemsOf(setups);
    const auto combinations =
        explorer::labCombinations(explorer::defaultLabChoices(search::DiagonalRule::Always));
    const auto rows = explorer::runLab(combinations, problems,
                                       explorer::labTasks(combinations.size(), 1), 2, noTime);
    // The title holds the three characters that would break the SVG's markup if written as they
    // are; the list below looks for their escaped forms.
    const std::string svg = explorer::labChartSvg(rows, "a <b> & c");
    for (const char* part : {"cost ratio (path cost / cheapest cost)", "cells closed", ">cheapest<",
                             "a &lt;b&gt; &amp; c", "38 searches", "weighted A* manhattan W 1.5"}) {
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    // The closing tag and its newline are 7 characters, so the last match must begin 7 before the
    // end: nothing may follow it.
    EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
}

// A status of -1 means the arguments were refused by the parser and the command never ran;
// otherwise it is the command's own exit status. The text in err comes from whichever of the two
// spoke.
struct CommandRun {
    int status = -1;
    std::string err;
};

// Takes the path of a real start, parsing first and running after, with the program's name put in
// front because argv[0] is not an argument. The pointers are kept as given, so callers pass
// strings that live through the call.
CommandRun runCommand(const std::vector<const char*>& arguments) {
    std::vector<const char*> argv = {"search_explorer"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    explorer::ExplorerOptions options;
    std::string error;
    CommandRun run;
    if (!explorer::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error)) {
        run.err = error;
        return run;
    }
    std::ostringstream err;
    run.status = explorer::runLabCommand("search_explorer", options, err, noTime);
    run.err = err.str();
    return run;
}

// A newline at the end of the text adds no empty line, so the size is the header plus the rows:
// "a\nb\n" gives two lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Lab, TheCommandOverAGridWritesItsRowsAndShardsThatJoinToThem) {
    test_support::ScratchDir scratch;
    ASSERT_TRUE(test_support::writeFileText(
        "g.txt", explorer::formatGridText(makeAsciiSetup({"S....", ".##9.", "...#G"}))));
    // The key astar is named twice on purpose. A repeated key must add no rows, so the count below
    // is 30 and not 40.
    const CommandRun whole =
        runCommand({"--lab", "all.csv", "--lab-chart", "all.svg", "--grid", "g.txt", "--keys",
                    "astar,weighted,astar", "--weights", "1.5,3", "--diagonals", "always,never"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::string all;
    ASSERT_TRUE(test_support::readFileText("all.csv", all));
    const std::vector<std::string> lines = linesOf(all);
    // A* once a distance, weighted a distance and a weight, under each rule; the header first.
    ASSERT_EQ(lines.size(), 1u + 2u * (5u + 10u));
    // An A* row prints the first weight of the list although it runs once for both weights.
    // Together with the last row this pins the nesting: keys and rules outermost, then distance
    // and weight.
    EXPECT_EQ(lines[1].rfind("astar,always,euclidean,1.5,1,", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind("weighted,never,zero,3,1,", 0), 0u) << lines.back();
    std::string svg;
    EXPECT_TRUE(test_support::readFileText("all.svg", svg));
    EXPECT_NE(svg.find("30 searches"), std::string::npos);

    // The header is taken once from the whole run. Each shard writes a header of its own, which is
    // checked against this one and then skipped, so the joined lines can equal the whole file.
    std::vector<std::string> joined = {lines[0]};
    for (const char* shard : {"1/4", "2/4", "3/4", "4/4"}) {
        // Every shard overwrites part.csv, which is why it is read back before the next one
        // starts. Two jobs are used to show that threads inside a shard don't disturb its order.
        const CommandRun part = runCommand({"--lab", "part.csv", "--grid", "g.txt", "--keys",
                                            "astar,weighted", "--weights", "1.5,3", "--diagonals",
                                            "always,never", "--shard", shard, "--jobs", "2"});
        ASSERT_EQ(part.status, 0) << part.err;
        std::string text;
        ASSERT_TRUE(test_support::readFileText("part.csv", text));
        const std::vector<std::string> partLines = linesOf(text);
        // Guards both the index and the begin() + 1 below, which need at least the header line.
        ASSERT_FALSE(partLines.empty());
        EXPECT_EQ(partLines[0], lines[0]);
        joined.insert(joined.end(), partLines.begin() + 1, partLines.end());
    }
    EXPECT_EQ(joined, lines);
}

TEST(Lab, TheCommandOverAScenarioFileAddsEachProblemsFigures) {
    test_support::ScratchDir scratch;
    ASSERT_TRUE(test_support::writeFileText(
        "m.map", "type octile\nheight 3\nwidth 4\nmap\n....\n.@@.\n....\n"));
    ASSERT_TRUE(test_support::writeFileText("m.scen",
                                            "version 1\n"
                                            "0\tm.map\t4\t3\t0\t0\t3\t0\t3.00000000\n"
                                            "1\tm.map\t4\t3\t0\t0\t3\t2\t4.82842712\n"
                                            "1\tm.map\t4\t3\t1\t1\t3\t2\t1.0\n"));
    // A problem that can't be searched is reported but does not fail the command: the status stays
    // 0 and the other problems get their rows. No rule is given, and the rows show both-open.
    const CommandRun run = runCommand({"--lab", "s.csv", "--scen", "m.scen", "--keys", "dijkstra"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The third problem starts on a wall: one line says so and it has no row.
    EXPECT_NE(run.err.find("problem 3 not searched"), std::string::npos) << run.err;
    // In the words --scen and the window use for the same problem.
    EXPECT_NE(run.err.find("problem 3 not searched: start (1,1) is not passable"),
              std::string::npos)
        << run.err;
    std::string text;
    ASSERT_TRUE(test_support::readFileText("s.csv", text));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 3u) << text;
    // The figures of the search are the rows' of a grid's; the problem's follow them.
    EXPECT_EQ(lines[1].rfind("dijkstra,both-open,euclidean,1,1,", 0), 0u) << lines[1];
    // The tail reads cost 3, cheapest 3, ratio 1, time 0, then bucket 0, problem 1 and expected 3.
    // Problems are numbered from 1.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 14), ",3,3,1,0,0,1,3") << lines[1];
    // This tail starts at the ratio: 1, time 0, bucket 1, problem 2, and the length as the
    // scenario file gives it, in nine digits.
    const std::string tail = ",1,0,1,2,4.82842712";
    EXPECT_EQ(lines[2].substr(lines[2].size() - tail.size()), tail) << lines[2];

    // Status 2, not -1, shows that the parser lets the list through as plain text and the command
    // itself refuses the unknown key, naming the option and the keys it accepts.
    const CommandRun refused = runCommand({"--lab", "s.csv", "--scen", "m.scen", "--keys", "a*"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "search_explorer: --keys: 'a*' is not one of direction, distance, astar, dijkstra, "
              "breadth or weighted\n");
}

// Resolving puts the start directory before relative file names. A list such as "astar" looks just
// like a relative name, so it must be left alone.
TEST(Lab, ListsAndAnswersAreNeverTakenForFiles) {
    const char* argv[] = {"search_explorer", "--lab", "out.csv",   "--grid", "g.txt",
                          "--keys",          "astar", "--weights", "2",      "--heuristics",
                          "octile"};
    explorer::ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(explorer::parseCommandLine(11, argv, options, error)) << error;
    explorer::resolveFileOptions("/start", options);
    EXPECT_EQ(options.labPath, "/start/out.csv");
    EXPECT_EQ(options.keysList, "astar");
    EXPECT_EQ(options.weightsList, "2");
    EXPECT_EQ(options.heuristicsList, "octile");
}

// The page's Lab panel runs the command's sweep on the grid it shows: for a grid read from a
// file, the same rows and the same chart as --lab and --lab-chart write for that file, under
// the rule the file chooses.
TEST(Lab, TheSweepOfAGridShownIsTheCommandsOfItsFile) {
    test_support::ScratchDir scratch;
    explorer::GridSetup setup = makeAsciiSetup({"S..3.", ".##9.", "...#G"});
    explorer::GridFileChoices choices;
    // The rule travels inside the grid file: the command below gets no --diagonals and has to read
    // it from there, while runGridLab is handed the same rule directly.
    choices.settings.diagonals = search::DiagonalRule::BothOpen;
    ASSERT_TRUE(test_support::writeFileText("g.txt", explorer::formatGridText(setup, choices)));
    const CommandRun command =
        runCommand({"--lab", "g.csv", "--lab-chart", "g.svg", "--grid", "g.txt"});
    ASSERT_EQ(command.status, 0) << command.err;
    std::string csv;
    std::string svg;
    ASSERT_TRUE(test_support::readFileText("g.csv", csv));
    ASSERT_TRUE(test_support::readFileText("g.svg", svg));

    // The name given is the file's own, since the charts are compared character for character.
    const explorer::GridLab lab =
        explorer::runGridLab(setup, search::DiagonalRule::BothOpen, "g.txt", noTime);
    ASSERT_TRUE(lab.ran) << lab.message;
    EXPECT_EQ(lab.csv, csv);
    EXPECT_EQ(lab.svg, svg);
    // Equal texts don't say which rule was used, so this looks for it in a row; the leading
    // newline ties the match to the start of a line.
    EXPECT_NE(lab.csv.find("\nastar,both-open,"), std::string::npos);
}

// A sweep without both markers is refused before any output is made. With both missing, the start
// is the one reported.
TEST(Lab, TheSweepOfAGridShownSaysWhichMarkerIsMissing) {
    const struct {
        std::vector<std::string> rows;
        const char* says;
    } cases[] = {
        {{"...", "..G"}, "The grid has no start to search for: place both first"},
        {{"S..", "..."}, "The grid has no goal to search for: place both first"},
        {{"...", "..."}, "The grid has no start to search for: place both first"},
    };
    for (const auto& c : cases) {
        const explorer::GridLab lab = explorer::runGridLab(
            makeAsciiSetup(c.rows), search::DiagonalRule::Always, "g.txt", noTime);
        EXPECT_FALSE(lab.ran) << c.rows[0];
        EXPECT_EQ(lab.message, c.says) << c.rows[0];
        EXPECT_TRUE(lab.csv.empty() && lab.svg.empty()) << c.rows[0];
    }
}

}  // namespace
