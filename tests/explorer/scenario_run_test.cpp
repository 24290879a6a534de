// search_explorer --scen: each problem searched with the benchmarks' moves and checked against
// the length its file gives; the shipped maps against the independent script that wrote them.
#include "scenario_run.h"

#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using explorer::ScenarioRunOptions;
using explorer::SearchChoice;
using test_support::ScratchDir;

struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines;
};

// Each reading is 2.5 ms after the one before, so a problem takes 2.5 ms.
double steppedClock() {
    static double now = 0.0;
    now += 2.5;
    return now;
}

RunOutput run(const ScenarioRunOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    RunOutput result;
    result.status = explorer::runScenarioFile(options, out, err, steppedClock);
    result.out = out.str();
    result.err = err.str();
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(line);
    }
    return result;
}

ScenarioRunOptions optionsFor(const std::string& scenarioPath,
                              SearchChoice choice = SearchChoice::AStar) {
    ScenarioRunOptions options;
    options.scenarioPath = scenarioPath;
    options.settings.choice = choice;
    // One thread, so that each problem's two readings of the stepped clock are its own.
    options.jobs = 1;
    return options;
}

// The same reading always: a clock that several threads may read at once.
double stillClock() {
    return 0.0;
}

// A map of 4 x 3: the wall at (1,1) means (0,0) to (2,2) cannot cut its corner.
//   ....
//   .@..
//   ..T.
constexpr const char* kSmallMap = "type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n..T.\n";

std::string scenarioLine(const std::string& rest) {
    return "0\tsmall.map\t4\t3\t" + rest + "\n";
}

TEST(ScenarioRun, EachProblemGivesItsLineAndTheLastLineCountsTheMatches) {
    const ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    // (0,0) to (3,0): three straight steps. (1,0) to (3,1): the diagonal from (1,0) past the
    // wall at (1,1) is refused, so a step and then a diagonal, 1 + sqrt 2. (0,0) to (3,2):
    // along the top and down past the trees, 3 + sqrt 2.
    ASSERT_TRUE(test_support::writeFileText("small.map.scen",
                                            "version 1\n" + scenarioLine("0\t0\t3\t0\t3") +
                                                scenarioLine("1\t0\t3\t1\t2.41421356") +
                                                scenarioLine("0\t0\t3\t2\t4.41421356")));
    const RunOutput result = run(optionsFor("small.map.scen"));
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_EQ(result.lines.size(), 4u) << result.out;
    EXPECT_EQ(result.lines[0],
              "bucket 0: (0,0) to (3,0), expected 3.00000000, found 3.00000000, match, "
              "3 expanded, 2.500 ms");
    EXPECT_NE(result.lines[1].find("expected 2.41421356, found 2.41421"), std::string::npos)
        << result.lines[1];
    EXPECT_NE(result.lines[1].find(", match, "), std::string::npos) << result.lines[1];
    EXPECT_NE(result.lines[2].find(", match, "), std::string::npos) << result.lines[2];
    EXPECT_EQ(result.lines[3], "3 of 3 scenarios match");
}

// A corner cut would give sqrt 2 here; the benchmarks' moves never cut one, whatever the key.
TEST(ScenarioRun, NoKeyCutsACorner) {
    const ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText(
        "small.map.scen", "version 1\n" + scenarioLine("0\t1\t1\t0\t1.41421356")));
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        const SearchChoice choice = kind.choice;
        const RunOutput result = run(optionsFor("small.map.scen", choice));
        EXPECT_EQ(result.status, 1) << result.out;
        ASSERT_EQ(result.lines.size(), 2u) << result.out;
        EXPECT_NE(result.lines[0].find("found 2.00000000, DIFFERS"), std::string::npos)
            << result.lines[0];
        EXPECT_EQ(result.lines[1], "0 of 1 scenarios match");
    }
}

// Problems that cannot match, each said in its line; the others still run and count.
TEST(ScenarioRun, ProblemsThatCannotMatchSayWhyAndTheRunGoesOn) {
    const struct {
        const char* fields;
        const char* says;
    } cases[] = {
        {"0\t0\t3\t0\t3.1", "found 3.00000000, DIFFERS"},
        {"0\t0\t3\t0\t3.0004", "found 3.00000000, DIFFERS"},
        {"4\t0\t3\t0\t3", "not searched: start (4,0) is off the map (4 x 3)"},
        {"0\t0\t0\t3\t1", "not searched: goal (0,3) is off the map (4 x 3)"},
        {"1\t1\t3\t0\t3", "not searched: start (1,1) is not passable"},
        {"0\t0\t2\t2\t3", "not searched: goal (2,2) is not passable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const ScratchDir dir;
        ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
        ASSERT_TRUE(test_support::writeFileText(
            "small.map.scen",
            "version 1\n" + scenarioLine(c.fields) + scenarioLine("0\t0\t3\t0\t3.0001")));
        const RunOutput result = run(optionsFor("small.map.scen"));
        EXPECT_EQ(result.status, 1);
        ASSERT_EQ(result.lines.size(), 3u) << result.out;
        EXPECT_NE(result.lines[0].find(c.says), std::string::npos) << result.lines[0];
        EXPECT_NE(result.lines[1].find(", match, "), std::string::npos)
            << "within 1e-4 of the expected length: " << result.lines[1];
        EXPECT_EQ(result.lines[2], "1 of 2 scenarios match");
    }
}

TEST(ScenarioRun, AGoalWalledOffAndAMapOfAnotherSizeDoNotMatch) {
    const ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText(
        "pen.map", "type octile\nheight 3\nwidth 3\nmap\n.@.\n@@.\n...\n"));
    ASSERT_TRUE(test_support::writeFileText("pen.map.scen",
                                            "version 1.0\n0 pen.map 3 3 0 0 2 2 4\n"
                                            "0 pen.map 4 3 2 0 2 2 2\n"));
    const RunOutput result = run(optionsFor("pen.map.scen"));
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.lines.size(), 3u) << result.out;
    EXPECT_NE(result.lines[0].find("goal not reached, DIFFERS, 1 expanded"), std::string::npos)
        << result.lines[0];
    EXPECT_NE(result.lines[1].find("the line gives the map as 4 x 3, but it is 3 x 3"),
              std::string::npos)
        << result.lines[1];
}

// The map a line names is looked for beside the scenario file, not in the working folder;
// --grid puts every problem on the one map it names.
TEST(ScenarioRun, MapsAreFoundBesideTheScenarioFileOrGivenWithGrid) {
    const ScratchDir dir;
    std::filesystem::create_directory("sets");
    ASSERT_TRUE(test_support::writeFileText("sets/small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("sets/small.map.scen",
                                            "version 1\n" + scenarioLine("0\t0\t3\t0\t3")));
    RunOutput result = run(optionsFor("sets/small.map.scen"));
    EXPECT_EQ(result.status, 0) << result.err;

    ASSERT_TRUE(test_support::writeFileText("other.scen",
                                            "version 1\n0\tnowhere.map\t4\t3\t0\t0\t3\t0\t3\n"));
    ScenarioRunOptions options = optionsFor("other.scen");
    result = run(options);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("nowhere.map: cannot open it"), std::string::npos) << result.err;
    options.mapPath = "sets/small.map";
    result = run(options);
    EXPECT_EQ(result.status, 0) << result.err;
}

// A file that cannot be read stops the run before any line, with one line naming the place.
TEST(ScenarioRun, UnreadableFilesAreRefusedWithTheirPlaceAndStatusTwo) {
    const struct {
        const char* scenario;
        const char* map;
        const char* says;
    } cases[] = {
        {nullptr, kSmallMap, "run.scen: cannot open it: No such file or directory"},
        {"version 2\n", kSmallMap, "run.scen:1:1: expected 'version 1' on the first line"},
        {"version 1\n0\tsmall.map\t4\t3\t0\t0\t3\t0\n", kSmallMap, "run.scen:2:"},
        {"version 1\n0\tsmall.map\t4\t3\t0\t0\t3\tzero\t3\n", kSmallMap, "run.scen:2:"},
        {"version 1\n0\tsmall.map\t4\t3\t0\t0\t3\t0\t3\n",
         "type octile\nheight 3\nwidth 4\nmap\n....\n.@x.\n....\n", "small.map:6:3: "},
        {"version 1\n0\tsmall.map\t4\t3\t0\t0\t3\t0\t3\n",
         "type octile\nheight 4096\nwidth 4\nmap\n", "small.map:2:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const ScratchDir dir;
        ASSERT_TRUE(test_support::writeFileText("small.map", c.map));
        if (c.scenario != nullptr) {
            ASSERT_TRUE(test_support::writeFileText("run.scen", c.scenario));
        }
        const RunOutput result = run(optionsFor("run.scen"));
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind(c.says, 0), 0u) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
}

// The lengths in docs/maps come from scripts/make-benchmark-maps, an independent Dijkstra;
// every key that is sure of the cheapest path must find each of them.
TEST(ScenarioRun, EveryShippedScenarioMatchesTheIndependentLengths) {
    for (const SearchChoice choice : {SearchChoice::AStar, SearchChoice::Dijkstra}) {
        for (const char* name : {"rooms", "maze", "field"}) {
            SCOPED_TRACE(name);
            const RunOutput result =
                run(optionsFor(std::string(PATHDEMO_MAPS_DIR) + "/" + name + ".map.scen", choice));
            EXPECT_EQ(result.status, 0) << result.out << result.err;
            ASSERT_FALSE(result.lines.empty());
            EXPECT_EQ(result.lines.back(), "50 of 50 scenarios match");
        }
    }
}

// Problems of three maps mixed line by line, and an unsearchable one among them: on any number
// of threads the output is the same, byte for byte, in the file's order.
TEST(ScenarioRun, AnyNumberOfThreadsWritesTheSameLinesInTheFilesOrder) {
    const ScratchDir dir;
    std::vector<std::vector<std::string>> perMap;
    for (const char* name : {"rooms", "maze", "field"}) {
        const std::string folder = std::string(PATHDEMO_MAPS_DIR) + "/";
        const std::vector<std::uint8_t> bytes =
            test_support::readFileBytes(folder + name + ".map.scen");
        std::istringstream lines(std::string(bytes.begin(), bytes.end()));
        std::vector<std::string> problems;
        std::string line;
        std::getline(lines, line);  // the version
        while (std::getline(lines, line)) {
            const std::size_t tab = line.find('\t');
            problems.push_back(line.substr(0, tab + 1) + folder + line.substr(tab + 1));
        }
        perMap.push_back(problems);
    }
    std::string scenario = "version 1\n";
    for (std::size_t i = 0; i < perMap[0].size(); ++i) {
        for (const std::vector<std::string>& problems : perMap) {
            if (i < problems.size()) {
                scenario += problems[i] + "\n";
            }
        }
        if (i == 7) {
            scenario += "0\t" + std::string(PATHDEMO_MAPS_DIR) + "/maze.map\t1\t1\t0\t0\t0\t0\t0\n";
        }
    }
    ASSERT_TRUE(test_support::writeFileText("mixed.scen", scenario));

    std::string first;
    for (const std::size_t jobs : {1, 2, 3, 8}) {
        ScenarioRunOptions options = optionsFor("mixed.scen");
        options.jobs = jobs;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(explorer::runScenarioFile(options, out, err, stillClock), 1) << err.str();
        if (first.empty()) {
            first = out.str();
            EXPECT_NE(first.find("150 of 151 scenarios match"), std::string::npos) << first;
            EXPECT_NE(first.find("not searched"), std::string::npos);
        } else {
            EXPECT_EQ(out.str(), first) << jobs << " threads";
        }
    }
}

TEST(LengthsAgree, WithinOneTenThousandthOfTheExpectedLength) {
    EXPECT_TRUE(explorer::lengthsAgree(0.0, 0.0));
    EXPECT_FALSE(explorer::lengthsAgree(0.0, 1e-9));
    EXPECT_TRUE(explorer::lengthsAgree(1000.0, 1000.09));
    EXPECT_FALSE(explorer::lengthsAgree(1000.0, 1000.11));
    EXPECT_FALSE(explorer::lengthsAgree(1000.0, 999.89));
}

// A length far past any map's is still printed whole, and a file of no problems is refused.
TEST(ScenarioRun, HugeLengthsArePrintedWholeAndAnEmptyFileIsRefused) {
    const ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("small.map.scen",
                                            "version 1\n" + scenarioLine("0\t0\t3\t0\t1e44")));
    RunOutput result = run(optionsFor("small.map.scen"));
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.lines.size(), 2u) << result.out;
    // 1e44 as the nearest double, every digit of it.
    EXPECT_NE(
        result.lines[0].find("expected 100000000000000008821361405306422640701865984.00000000, "
                             "found 3.00000000, DIFFERS"),
        std::string::npos)
        << result.lines[0];

    ASSERT_TRUE(test_support::writeFileText("small.map.scen", "version 1\n"));
    result = run(optionsFor("small.map.scen"));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "small.map.scen:2:1: the file holds no problems after its version line\n");
}

}  // namespace
