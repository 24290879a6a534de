// The JSON trace: floats that read back to the same 32-bit value, and the whole text of the
// worked A* example.
#include "trace_json.h"

#include "ascii_setup.h"
#include "step_log.h"
#include "two_frontier_search.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pins the JSON form of a trace at two levels: the text of single floats, and documents built from
// small drawn grids. The float rows go through floatText and back through strtof. The other tests
// turn a drawn grid into a setup, let buildTrace run the search, and compare what traceJson writes
// with literal text, so field order, spacing and line ends all count as part of the format. A
// change to the writer, or to the order in which a search takes its steps, shows up here as a text
// difference.
struct FloatRow {
    float value;
    const char* text;
};

// Each row needs both checks. Reading back alone would let longer text through, since
// "0.100000001" also reads back as 0.1f, and the text alone would not show that the bits survive.
// The second comparison is exact, with no tolerance.
TEST(TraceJson, FloatsAreTheShortestTextThatReadsBackTheSameFloat) {
    // The rows cover where plain digits give way to an exponent. 123456792 is exact, because
    // floats of that size lie 8 apart. The smallest positive float is about 1.4e-45, yet one digit
    // is enough for it, as its neighbours are 0 and about 2.8e-45.
    const std::vector<FloatRow> rows = {
        {1.0f, "1"},
        {0.0f, "0"},
        {-2.0f, "-2"},
        {0.1f, "0.1"},
        {1.414214f, "1.414214"},
        {2.4142141f, "2.4142141"},  // 2.414214 would read back one bit lower
        {3.4142137f, "3.4142137"},
        {17.899498f, "17.899498"},
        {10.0f, "10"},  // not the shorter "1e+01"
        {30.0f, "30"},
        {1200.0f, "1200"},
        {123456792.0f, "123456792"},
        {0.0001f, "0.0001"},
        {1.0e-45f, "1e-45"},
        {FLT_MAX, "3.4028235e+38"},
    };
    for (const FloatRow& row : rows) {
        const std::string text = explorer::floatText(row.value);
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), row.value) << text;
    }
}

TEST(TraceJson, TheWorkedAStarExampleReadsAsItsStepsAndSummary) {
    const explorer::Trace trace =
        explorer::buildTrace(makeAsciiSetup({"...S", "G..."}), explorer::SearchChoice::AStar);
    // Each key is g plus the straight-line distance to the goal (0, 1). Cell (2, 0) has 1 +
    // sqrt(5) = 3.236068, so it closes before (2, 1) with 1.414214 + 2. The header reports the
    // weight of 2, but it does not enter these keys. The goal's close is a pop and not an
    // expansion, which gives 5 pops and 4 expanded.
    const std::string expected =
        "{\"key\": \"astar\", \"diagonals\": \"always\", \"heuristic\": \"euclidean\", "
        "\"weight\": 2, \"start\": [3, 0], \"goal\": [0, 1],\n"
        "\"steps\": [\n"
        "  {\"kind\": \"open\", \"x\": 3, \"y\": 0},\n"
        "  {\"kind\": \"close\", \"x\": 3, \"y\": 0, \"stale\": false},\n"
        "  {\"kind\": \"open\", \"x\": 3, \"y\": 1},\n"
        "  {\"kind\": \"parent\", \"x\": 3, \"y\": 1, \"parent\": [3, 0], \"g\": 1, \"key\": 4},\n"
        "  {\"kind\": \"open\", \"x\": 2, \"y\": 0},\n"
        "  {\"kind\": \"parent\", \"x\": 2, \"y\": 0, \"parent\": [3, 0], \"g\": 1, \"key\": "
        "3.236068},\n"
        "  {\"kind\": \"open\", \"x\": 2, \"y\": 1},\n"
        "  {\"kind\": \"parent\", \"x\": 2, \"y\": 1, \"parent\": [3, 0], \"g\": 1.414214, "
        "\"key\": 3.4142141},\n"
        "  {\"kind\": \"close\", \"x\": 2, \"y\": 0, \"stale\": false},\n"
        "  {\"kind\": \"open\", \"x\": 1, \"y\": 0},\n"
        "  {\"kind\": \"parent\", \"x\": 1, \"y\": 0, \"parent\": [2, 0], \"g\": 2, \"key\": "
        "3.4142137},\n"
        "  {\"kind\": \"open\", \"x\": 1, \"y\": 1},\n"
        "  {\"kind\": \"parent\", \"x\": 1, \"y\": 1, \"parent\": [2, 0], \"g\": 2.4142141, "
        "\"key\": 3.4142141},\n"
        "  {\"kind\": \"close\", \"x\": 1, \"y\": 0, \"stale\": false},\n"
        "  {\"kind\": \"open\", \"x\": 0, \"y\": 0},\n"
        "  {\"kind\": \"parent\", \"x\": 0, \"y\": 0, \"parent\": [1, 0], \"g\": 3, \"key\": 4},\n"
        "  {\"kind\": \"open\", \"x\": 0, \"y\": 1},\n"
        "  {\"kind\": \"parent\", \"x\": 0, \"y\": 1, \"parent\": [1, 0], \"g\": 3.4142141, "
        "\"key\": 3.4142141},\n"
        "  {\"kind\": \"close\", \"x\": 1, \"y\": 1, \"stale\": false},\n"
        "  {\"kind\": \"close\", \"x\": 0, \"y\": 1, \"stale\": false}\n"
        "],\n"
        "\"summary\": {\"expanded\": 4, \"pops\": 5, \"stale\": 0, \"reached\": true, "
        "\"pathCost\": 3.4142141, \"path\": [[0, 1], [1, 0], [2, 0], [3, 0]], "
        "\"optimalCost\": 3.4142141, \"firstCostlyClose\": null, \"inadmissibleCells\": 0, "
        "\"inconsistentMoves\": 0, \"worstOverestimate\": 0}}\n";
    EXPECT_EQ(explorer::traceJson(trace), expected);
    // Building the trace must leave no records in the shared step log, or they would mix with
    // those of a later search.
    EXPECT_EQ(stepLog.count, 0);
}

TEST(TraceJson, AnUnreachedGoalHasNoCostNoPathAndNoCheapestCost) {
    const explorer::Trace trace =
        explorer::buildTrace(makeAsciiSetup({"S#G"}), explorer::SearchChoice::Distance);
    const std::string json = explorer::traceJson(trace);
    // The fragment runs to the closing braces, so it also pins worstOverestimate as the last
    // field. Costs that do not exist are written as null, while the path stays an empty list and
    // the counts stay 0.
    EXPECT_NE(json.find("\"reached\": false, \"pathCost\": null, \"path\": [], "
                        "\"optimalCost\": null, \"firstCostlyClose\": null, "
                        "\"inadmissibleCells\": 0, \"inconsistentMoves\": 0, "
                        "\"worstOverestimate\": 0}}"),
              std::string::npos)
        << json;
}

// Three cells: each frontier takes its root and offers the middle, where they meet at 1 + 1,
// which the two smallest keys (1 and 1) cannot beat.
TEST(TraceJson, ATwoFrontierTraceMarksEachRecordsFrontierAndTheMeetingCell) {
    // In a single row no diagonal move exists, so the Never rule shows in the header alone and
    // does not alter the steps.
    explorer::SearchSettings settings;
    settings.choice = explorer::SearchChoice::Dijkstra;
    settings.twoFrontiers = true;
    settings.diagonals = search::DiagonalRule::Never;
    const explorer::Trace trace = explorer::buildTrace(makeAsciiSetup({"S.G"}), settings);
    // Unlike the one-frontier text above, each step here names its frontier and the summary has a
    // "meeting" field. The middle cell gets one parent from each side, (0, 0) and (2, 0), and is
    // never closed. The path joins both links and still runs from goal to start.
    EXPECT_EQ(explorer::traceJson(trace),
              "{\"key\": \"bidi-dijkstra\", \"diagonals\": \"never\", \"heuristic\": "
              "\"euclidean\", \"weight\": 2, \"start\": [0, 0], \"goal\": [2, 0],\n"
              "\"steps\": [\n"
              "  {\"kind\": \"open\", \"frontier\": \"start\", \"x\": 0, \"y\": 0},\n"
              "  {\"kind\": \"open\", \"frontier\": \"goal\", \"x\": 2, \"y\": 0},\n"
              "  {\"kind\": \"close\", \"frontier\": \"start\", \"x\": 0, \"y\": 0, \"stale\": "
              "false},\n"
              "  {\"kind\": \"open\", \"frontier\": \"start\", \"x\": 1, \"y\": 0},\n"
              "  {\"kind\": \"parent\", \"frontier\": \"start\", \"x\": 1, \"y\": 0, \"parent\": "
              "[0, 0], \"g\": 1, \"key\": 1},\n"
              "  {\"kind\": \"close\", \"frontier\": \"goal\", \"x\": 2, \"y\": 0, \"stale\": "
              "false},\n"
              "  {\"kind\": \"open\", \"frontier\": \"goal\", \"x\": 1, \"y\": 0},\n"
              "  {\"kind\": \"parent\", \"frontier\": \"goal\", \"x\": 1, \"y\": 0, \"parent\": "
              "[2, 0], \"g\": 1, \"key\": 1}\n"
              "],\n"
              "\"summary\": {\"expanded\": 2, \"pops\": 2, \"stale\": 0, \"reached\": true, "
              "\"pathCost\": 2, \"path\": [[2, 0], [1, 0], [0, 0]], \"optimalCost\": 2, "
              "\"firstCostlyClose\": null, \"meeting\": [1, 0], \"inadmissibleCells\": 0, "
              "\"inconsistentMoves\": 0, \"worstOverestimate\": 0}}\n");
}

}  // namespace
