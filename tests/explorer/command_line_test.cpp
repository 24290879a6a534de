// What search_explorer makes of its arguments.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using explorer::ExplorerOptions;
using explorer::SearchChoice;

bool parse(const std::vector<const char*>& args, ExplorerOptions& options, std::string& error) {
    std::vector<const char*> argv = {"search_explorer"};
    argv.insert(argv.end(), args.begin(), args.end());
    return explorer::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLine, OptionsInAnyOrderGiveTheirValues) {
    ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--png", "p.png", "--key", "direction", "--grid", "g.txt", "--step", "12",
                       "--export", "t.json"},
                      options, error))
        << error;
    EXPECT_EQ(options.gridPath, "g.txt");
    EXPECT_EQ(options.settings.choice, SearchChoice::DirectionSign);
    EXPECT_EQ(options.exportPath, "t.json");
    EXPECT_EQ(options.pngPath, "p.png");
    EXPECT_TRUE(options.stepGiven);
    EXPECT_EQ(options.step, 12);

    ExplorerOptions none;
    ASSERT_TRUE(parse({}, none, error));
    EXPECT_EQ(none.settings.choice, SearchChoice::AStar) << "A* unless a key is given";
    EXPECT_TRUE(none.gridPath.empty());
}

TEST(CommandLine, TheRulesTheHeuristicAndTheWeightAreReadByTheirNames) {
    ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--diagonals", "both-open", "--heuristic", "octile", "--weight", "2.5",
                       "--key", "weighted"},
                      options, error))
        << error;
    EXPECT_EQ(options.settings.diagonals, search::DiagonalRule::BothOpen);
    EXPECT_EQ(options.settings.heuristic, explorer::HeuristicChoice::Octile);
    EXPECT_EQ(options.settings.weight, 2.5f);
    EXPECT_EQ(options.settings.choice, SearchChoice::Weighted);
    EXPECT_TRUE(options.diagonalsGiven && options.heuristicGiven && options.weightGiven);
    for (const explorer::DiagonalRuleRow& row : explorer::kDiagonalRules) {
        ExplorerOptions one;
        ASSERT_TRUE(parse({"--diagonals", row.name}, one, error)) << row.name;
        EXPECT_EQ(one.settings.diagonals, row.rule) << row.name;
    }
    for (const explorer::HeuristicRow& row : explorer::kHeuristics) {
        ExplorerOptions one;
        ASSERT_TRUE(parse({"--heuristic", row.name}, one, error)) << row.name;
        EXPECT_EQ(one.settings.heuristic, row.heuristic) << row.name;
    }
    for (const char* weight : {"1", "1.5", "10", "10.0", "7.5"}) {
        ExplorerOptions one;
        EXPECT_TRUE(parse({"--weight", weight}, one, error)) << weight;
    }
    ExplorerOptions none;
    ASSERT_TRUE(parse({}, none, error));
    EXPECT_EQ(none.settings.diagonals, search::DiagonalRule::Always);
    EXPECT_EQ(none.settings.heuristic, explorer::HeuristicChoice::Euclidean);
    EXPECT_EQ(none.settings.weight, 2.0f);
}

TEST(CommandLine, EachKeyNameChoosesItsSearch) {
    const struct {
        const char* name;
        SearchChoice choice;
    } keys[] = {
        {"direction", SearchChoice::DirectionSign},
        {"distance", SearchChoice::Distance},
        {"astar", SearchChoice::AStar},
        {"dijkstra", SearchChoice::Dijkstra},
        {"breadth", SearchChoice::Breadth},
        {"weighted", SearchChoice::Weighted},
    };
    for (const auto& key : keys) {
        ExplorerOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--key", key.name}, options, error)) << key.name << ": " << error;
        EXPECT_EQ(options.settings.choice, key.choice) << key.name;
    }
}

// The usage and the refusal of an unknown key name every key of the list, in its order.
TEST(CommandLine, UsageAndTheUnknownKeyRefusalNameEveryKeyInOrder) {
    ExplorerOptions options;
    std::string error;
    ASSERT_FALSE(parse({"--key", "nonsense"}, options, error));
    const std::string usage = explorer::usageText();
    std::size_t inUsage = 0;
    std::size_t inError = 0;
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        inUsage = usage.find(kind.name, inUsage);
        inError = error.find(kind.name, inError);
        ASSERT_NE(inUsage, std::string::npos) << kind.name << " not in the usage in order";
        ASSERT_NE(inError, std::string::npos) << kind.name << " not in: " << error;
    }
    EXPECT_EQ(error,
              "unknown key 'nonsense'; choose direction, distance, astar, dijkstra, breadth or "
              "weighted");
    EXPECT_EQ(usage.substr(0, usage.find('\n')),
              "Usage: search_explorer [--grid FILE] "
              "[--key direction|distance|astar|dijkstra|breadth|weighted]");
}

TEST(CommandLine, AScenarioFileTakesAKeyAndAMap) {
    ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--key", "distance", "--scen", "sets/a.scen", "--grid", "a.map"}, options,
                      error))
        << error;
    EXPECT_EQ(options.scenarioPath, "sets/a.scen");
    EXPECT_EQ(options.gridPath, "a.map");
    EXPECT_EQ(options.settings.choice, SearchChoice::Distance);
}

TEST(CommandLine, ArgumentsThatMakeNoSenseAreRefusedWithOneLine) {
    struct Case {
        std::vector<const char*> args;
        const char* words;
    };
    const std::vector<Case> cases = {
        {{"--key", "greedy"}, "unknown key 'greedy'"},
        {{"--diagonals", "sometimes"},
         "unknown diagonal rule 'sometimes'; choose always, one-open, both-open or never"},
        {{"--heuristic", "taxicab"}, "choose euclidean, octile, chebyshev, manhattan or zero"},
        {{"--weight", "2.25"}, "--weight needs 1 to 10 in steps of 0.5, not '2.25'"},
        {{"--weight", "0.5"}, "not '0.5'"},
        {{"--weight", "10.5"}, "not '10.5'"},
        {{"--weight", "2e0"}, "not '2e0'"},
        {{"--weight", "-2"}, "not '-2'"},
        {{"--weight", ""}, "not ''"},
        {{"--grid"}, "--grid needs a value"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"--export", "t.json"}, "need a grid"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "-1"}, "not '-1'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "3x"}, "not '3x'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "99999999999"}, "not '99999999999'"},
        {{"--grid", "g.txt", "--step", "3"}, "give --png"},
        {{"--scen", "a.scen", "--export", "t.json"}, "--scen runs a scenario file on its own"},
        {{"--scen", "a.scen", "--grid", "a.map", "--png", "p.png"}, "on its own"},
        {{"--scen", "a.scen", "--diagonals", "always"}, "leave out --diagonals and --heuristic"},
        {{"--scen", "a.scen", "--heuristic", "zero"}, "leave out --diagonals and --heuristic"},
    };
    for (const Case& c : cases) {
        ExplorerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.words;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
