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
    EXPECT_EQ(options.choice, SearchChoice::DirectionSign);
    EXPECT_EQ(options.exportPath, "t.json");
    EXPECT_EQ(options.pngPath, "p.png");
    EXPECT_TRUE(options.stepGiven);
    EXPECT_EQ(options.step, 12);

    ExplorerOptions none;
    ASSERT_TRUE(parse({}, none, error));
    EXPECT_EQ(none.choice, SearchChoice::AStar) << "A* unless a key is given";
    EXPECT_TRUE(none.gridPath.empty());
}

// The names a user types, as the usage line gives them.
TEST(CommandLine, EachKeyNameChoosesItsSearch) {
    const struct {
        const char* name;
        SearchChoice choice;
    } keys[] = {
        {"direction", SearchChoice::DirectionSign},
        {"distance", SearchChoice::Distance},
        {"astar", SearchChoice::AStar},
    };
    for (const auto& key : keys) {
        ExplorerOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--key", key.name}, options, error)) << key.name << ": " << error;
        EXPECT_EQ(options.choice, key.choice) << key.name;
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
    EXPECT_EQ(error, "unknown key 'nonsense'; choose direction, distance or astar");
    EXPECT_EQ(usage.substr(0, usage.find('\n')),
              "Usage: search_explorer [--grid FILE] [--key direction|distance|astar]");
}

TEST(CommandLine, AScenarioFileTakesAKeyAndAMap) {
    ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--key", "distance", "--scen", "sets/a.scen", "--grid", "a.map"}, options,
                      error))
        << error;
    EXPECT_EQ(options.scenarioPath, "sets/a.scen");
    EXPECT_EQ(options.gridPath, "a.map");
    EXPECT_EQ(options.choice, SearchChoice::Distance);
}

TEST(CommandLine, ArgumentsThatMakeNoSenseAreRefusedWithOneLine) {
    struct Case {
        std::vector<const char*> args;
        const char* words;
    };
    const std::vector<Case> cases = {
        {{"--key", "dijkstra"}, "unknown key 'dijkstra'"},
        {{"--grid"}, "--grid needs a value"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"--export", "t.json"}, "need a grid"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "-1"}, "not '-1'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "3x"}, "not '3x'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "99999999999"}, "not '99999999999'"},
        {{"--grid", "g.txt", "--step", "3"}, "give --png"},
        {{"--scen", "a.scen", "--export", "t.json"}, "--scen runs a scenario file on its own"},
        {{"--scen", "a.scen", "--grid", "a.map", "--png", "p.png"}, "on its own"},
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
