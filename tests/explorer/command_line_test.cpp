// What search_explorer makes of its arguments.
#include "command_line.h"
#include "key_names.h"
#include "two_frontier_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using explorer::ExplorerOptions;
using explorer::SearchChoice;

// The parser takes a whole argv, so the program's name is put in front and the test's arguments
// start at index 1, as they would in main.
bool parse(const std::vector<const char*>& args, ExplorerOptions& options, std::string& error) {
    std::vector<const char*> argv = {"search_explorer"};
    argv.insert(argv.end(), args.begin(), args.end());
    return explorer::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLine, OptionsInAnyOrderGiveTheirValues) {
    ExplorerOptions options;
    std::string error;
    // --png and --export come before or apart from the --grid they need, so rules between options
    // can only be applied once all arguments have been read.
    ASSERT_TRUE(parse({"--png", "p.png", "--key", "direction", "--grid", "g.txt", "--step", "12",
                       "--export", "t.json"},
                      options, error))
        << error;
    EXPECT_EQ(options.gridPath, "g.txt");
    EXPECT_EQ(options.settings.choice, SearchChoice::DirectionSign);
    EXPECT_EQ(options.exportPath, "t.json");
    EXPECT_EQ(options.pngPath, "p.png");
    // The flag is kept apart from the number, so a step that was typed can be told from the
    // default value.
    EXPECT_TRUE(options.stepGiven);
    EXPECT_EQ(options.step, 12);

    // Fresh options for each command line, so that nothing set by the one before can make a check
    // pass.
    ExplorerOptions linked;
    // A step is accepted here because --link uses it. With neither --link nor --png the same step
    // is refused, as the table of refusals below shows.
    ASSERT_TRUE(parse({"--step", "4", "--link", "--grid", "g.txt"}, linked, error)) << error;
    EXPECT_TRUE(linked.link);
    EXPECT_EQ(linked.step, 4);
    EXPECT_TRUE(explorer::isHeadless(linked)) << "a link needs no window";

    ExplorerOptions compared;
    ASSERT_TRUE(
        parse({"--compare", "astar,distance:never", "--compare-by", "closed"}, compared, error))
        << error;
    // The list is kept as typed, the part after the colon included. No grid is given here, and a
    // comparison is accepted without one.
    EXPECT_EQ(compared.compareList, "astar,distance:never");
    EXPECT_EQ(compared.compareBy, explorer::CompareBy::Closed);

    // No arguments at all is a valid command line and leaves the defaults.
    ExplorerOptions none;
    ASSERT_TRUE(parse({}, none, error));
    EXPECT_FALSE(none.link);
    EXPECT_TRUE(none.compareList.empty());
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
    // 2.5 is exact in binary, as is every half step from 1 to 10, so the float can be compared
    // with plain equality.
    EXPECT_EQ(options.settings.weight, 2.5f);
    EXPECT_EQ(options.settings.choice, SearchChoice::Weighted);
    EXPECT_TRUE(options.diagonalsGiven && options.heuristicGiven && options.weightGiven);
    // Goes through the program's own table, so a rule added there is covered without a change
    // here: its name must be accepted and must give its own rule.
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
    // Both ends of the range and two half steps between them. A whole number may be written with
    // or without its ".0".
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

// The names a user types, as the usage line gives them.
TEST(CommandLine, EachKeyNameChoosesItsSearch) {
    // The names are spelled out here and not taken from the program's table: users type them, and
    // a renamed key should fail this test.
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
    // Each search starts from where the previous name was found, so a name that stands earlier in
    // the text than its place in the list is not found and the test stops.
    std::size_t inUsage = 0;
    std::size_t inError = 0;
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        inUsage = usage.find(kind.name, inUsage);
        inError = error.find(kind.name, inError);
        ASSERT_NE(inUsage, std::string::npos) << kind.name << " not in the usage in order";
        ASSERT_NE(inError, std::string::npos) << kind.name << " not in: " << error;
    }
    // Goes on from the positions the first loop reached, so the two-frontier keys must come after
    // the one-sided ones in both texts.
    for (const explorer::TwoFrontierKind& kind : explorer::kTwoFrontierKinds) {
        inUsage = usage.find(kind.name, inUsage);
        inError = error.find(kind.name, inError);
        ASSERT_NE(inUsage, std::string::npos) << kind.name << " not in the usage in order";
        ASSERT_NE(inError, std::string::npos) << kind.name << " not in: " << error;
    }
    // The whole sentence is compared as well, which pins the commas, the 'or' before the last key
    // and the names that follow the two-frontier ones. A new key has to be added here.
    EXPECT_EQ(error,
              "unknown key 'nonsense'; choose direction, distance, astar, dijkstra, breadth, "
              "weighted, bidi-astar, bidi-dijkstra, bidi-breadth, jps, ida, theta or lpa");
    // Only the first line of the usage is compared. It breaks after "weighted|", and the remaining
    // keys follow on later lines.
    EXPECT_EQ(usage.substr(0, usage.find('\n')),
              "Usage: search_explorer [--grid FILE] "
              "[--key direction|distance|astar|dijkstra|breadth|weighted|");
}

TEST(CommandLine, AScenarioFileTakesAKeyAndAMap) {
    ExplorerOptions options;
    std::string error;
    ASSERT_TRUE(
        parse({"--key", "distance", "--scen", "sets/a.scen", "--grid", "a.map"}, options, error))
        << error;
    EXPECT_EQ(options.scenarioPath, "sets/a.scen");
    EXPECT_EQ(options.gridPath, "a.map");
    EXPECT_EQ(options.settings.choice, SearchChoice::Distance);
    // 0 can only mean that --jobs was left out, because a typed 0 is refused.
    EXPECT_EQ(options.jobs, 0) << "as many threads as the machine runs";
    ASSERT_TRUE(parse({"--scen", "a.scen", "--jobs", "12"}, options, error)) << error;
    EXPECT_EQ(options.jobs, 12);
}

TEST(CommandLine, ArgumentsThatMakeNoSenseAreRefusedWithOneLine) {
    struct Case {
        std::vector<const char*> args;
        // A part of the expected error, looked for anywhere in it. The cases thus pin the words
        // that matter, such as the quoted value, and leave the rest of the sentence free to
        // change.
        const char* words;
    };
    // Numbers are judged by how they are written and not only by their value. A weight of '2e0'
    // equals 2 but is refused for its notation, and '2.25' is in range but falls between the half
    // steps. A step may have no sign, no blank and no letter around its digits. Several cases sit
    // just outside a limit: 257 jobs where 256 is the most, a weight of 10.5 where 10 is, and
    // shard 0/2 or 3/2 where K runs from 1 to N.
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
        {{"--weight", ""}, "--weight needs a value, not an empty one"},
        {{"--grid"}, "--grid needs a value"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"--export", "t.json"}, "need a grid"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "-1"}, "not '-1'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "3x"}, "not '3x'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "99999999999"}, "not '99999999999'"},
        {{"--grid", "g.txt", "--step", "3"}, "give --png OUT.png or --link"},
        {{"--link", "--step", "3"}, "--export, --png and --link need a grid"},
        {{"--compare", "astar"}, "--compare 'astar': it compares at least 2 searches"},
        {{"--compare", "astar,bogus"}, "'bogus' is not a key"},
        {{"--compare-by", "closed"}, "give --compare"},
        {{"--grid", "g.txt", "--link", "--png", "-"}, "--link prints on standard output"},
        {{"--compare", "astar,dijkstra", "--compare-by", "pops"}, "not 'pops'"},
        {{"--grid", "g.txt", "--compare", "astar,dijkstra", "--export", "t.json"},
         "leave out --compare"},
        // The report modes and the lab each run on their own.
        {{"--grid", "g.txt", "--quiz", "next-pop"}, "--quiz and --answers go together"},
        {{"--grid", "g.txt", "--answers", "1,2"}, "--quiz and --answers go together"},
        {{"--grid", "g.txt", "--quiz", "next-g", "--answers", "1,2"},
         "unknown exercise 'next-g'; choose next-pop"},
        {{"--quiz", "next-pop", "--answers", "1,2"}, "need a grid: --grid FILE"},
        {{"--grid", "g.txt", "--quiz", "next-pop", "--answers", "1,2", "--export", "t.json"},
         "--quiz marks answers on its own"},
        {{"--grid", "g.txt", "--check-heuristic", "--png", "p.png"},
         "--check-heuristic prints its report on its own"},
        {{"--check-heuristic"}, "need a grid: --grid FILE"},
        {{"--lab", "l.csv"}, "give --grid FILE or --scen FILE, not both"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--scen", "s.scen"}, "not both"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--key", "astar"}, "--lab runs on its own"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--export", "t.json"}, "--lab runs on its own"},
        {{"--grid", "g.txt", "--keys", "astar"}, "give --lab OUT.csv"},
        {{"--grid", "g.txt", "--lab-chart", "c.svg"}, "give --lab OUT.csv"},
        {{"--grid", "g.txt", "--diagonals", "always,never"}, "a list of them is for --lab"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--jobs", "0"}, "--jobs needs a whole number"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--shard", "3/2"}, "--shard needs K/N"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--shard", "0/2"}, "not '0/2'"},
        {{"--lab", "l.csv", "--grid", "g.txt", "--shard", "1"}, "not '1'"},
        {{"--grid", "g.txt", "--scale", "2"}, "give one of them"},
        {{"--grid", "g.txt", "--png", "p.png", "--scale", "9"}, "--scale needs a whole factor"},
        {{"--grid", "g.txt", "--png", "p.png", "--scale", "0"}, "not '0'"},
        {{"--gif", "a.gif"}, "--gif needs a grid"},
        {{"--grid", "g.txt", "--gif", "a.gif", "--png", "p.png"}, "on its own"},
        {{"--grid", "g.txt", "--every", "3"}, "give --gif OUT.gif"},
        {{"--grid", "g.txt", "--gif", "a.gif", "--every", "0"}, "--every needs a number"},
        {{"--grid", "g.txt", "--gif", "a.gif", "--pace", "5"}, "--pace needs milliseconds"},
        // Empty values would read as no option at all; blanks and signs are no digits.
        {{"--export", ""}, "--export needs a value, not an empty one"},
        {{"--grid", "", "--png", "p.png"}, "--grid needs a value, not an empty one"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", " -1"}, "not ' -1'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "\t-5"}, "not '\\x09-5'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "+3"}, "not '+3'"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", "3 "}, "not '3 '"},
        {{"--grid", "g.txt", "--png", "p.png", "--step", ""}, "--step needs a value, not"},
        // What is quoted from the arguments is escaped too.
        {{"--key", "a\x1b]0;x"}, "unknown key 'a\\x1b]0;x'"},
        {{"--scen", "a.scen", "--export", "t.json"}, "--scen runs a scenario file on its own"},
        {{"--scen", "a.scen", "--grid", "a.map", "--png", "p.png"}, "on its own"},
        {{"--scen", "a.scen", "--diagonals", "always"}, "leave out --diagonals and --heuristic"},
        {{"--scen", "a.scen", "--heuristic", "zero"}, "leave out --diagonals and --heuristic"},
        {{"--scen", "a.scen", "--jobs", "0"}, "--jobs needs a whole number of threads from 1"},
        {{"--scen", "a.scen", "--jobs", "257"}, "from 1 to 256, not '257'"},
        {{"--scen", "a.scen", "--jobs", "-2"}, "not '-2'"},
        {{"--scen", "a.scen", "--jobs", "99999999999"}, "not '99999999999'"},
        {{"--grid", "g.txt", "--jobs", "4"}, "give --scen"},
        {{"--scen", "a.scen", "--key", "jps"}, "--scen runs the one-sided keys; give jps a grid"},
        {{"--scen", "a.scen", "--key", "bidi-astar"}, "give bidi-astar a grid with --grid"},
        {{"--ida-limit", "0"}, "--ida-limit needs a whole number of cells from 1, not '0'"},
        {{"--ida-limit", "1e6"}, "not '1e6'"},
        {{"--generate", "cave"}, "choose maze, rooms, random or spiral"},
        {{"--generate", "maze", "--seed", "-3"}, "--seed needs a whole number"},
        {{"--generate", "maze", "--size", "0x20"}, "--size needs WxH, each 1 to 2048"},
        {{"--generate", "maze", "--density", "1.5"}, "--density needs a share from 0 to 1"},
        {{"--generate", "spiral", "--density", "0.5"}, "shapes random grids and mazes"},
        {{"--seed", "3", "--save", "g.txt"}, "go with --generate KIND"},
        {{"--save", "g.txt"}, "go with --generate KIND"},
        {{"--generate", "maze", "--grid", "g.txt"}, "leave out --grid and --scen"},
    };
    // Every case gets new options and an empty error, so words left by an earlier refusal cannot
    // satisfy a later one.
    for (const Case& c : cases) {
        ExplorerOptions options;
        std::string error;
        // Prints the expected words to name the case, since an accepted command line may leave no
        // error to print.
        EXPECT_FALSE(parse(c.args, options, error)) << c.words;
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        // The error must stay on one line. Control characters in a quoted argument are therefore
        // written out: a tab before '-5' is quoted as '\x09-5'.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The settings hold no separate search for these keys. They hold the one-sided choice plus a flag,
// so code that reads the choice alone would take bidi-astar for plain A*.
TEST(CommandLine, ATwoFrontierKeyIsItsOneSidedKeyFromBothEnds) {
    struct Case {
        const char* name;
        SearchChoice choice;
    };
    const Case cases[] = {{"bidi-astar", SearchChoice::AStar},
                          {"bidi-dijkstra", SearchChoice::Dijkstra},
                          {"bidi-breadth", SearchChoice::Breadth}};
    for (const Case& c : cases) {
        ExplorerOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--key", c.name}, options, error)) << error;
        EXPECT_EQ(options.settings.choice, c.choice) << c.name;
        EXPECT_TRUE(options.settings.twoFrontiers) << c.name;
        // Turns the settings back into a name. The choice is not enough for that: 'astar' and
        // 'bidi-astar' share one, and only the flag tells them apart.
        EXPECT_STREQ(explorer::keyNameOf(options.settings), c.name);
    }
    ExplorerOptions later;
    std::string error;
    // The second --key must also clear what the first one set. If the flag stayed on, 'astar'
    // would still search from both ends.
    ASSERT_TRUE(parse({"--key", "bidi-astar", "--key", "astar"}, later, error)) << error;
    EXPECT_FALSE(later.settings.twoFrontiers) << "the last --key counts";
    // Not every one-sided key has a two-frontier form. The name is refused as a whole and not read
    // as 'weighted' with a prefix.
    EXPECT_FALSE(parse({"--key", "bidi-weighted"}, later, error)) << "no such two-frontier key";

    ExplorerOptions jumps;
    ASSERT_TRUE(parse({"--key", "jps"}, jumps, error)) << error;
    // Works like the two-frontier keys: the choice stays A* and a flag of its own marks the jumps.
    // keyNameOf must look at that flag to give 'jps' and not 'astar'.
    EXPECT_TRUE(jumps.settings.jumpPoints);
    EXPECT_EQ(jumps.settings.choice, SearchChoice::AStar);
    EXPECT_STREQ(explorer::keyNameOf(jumps.settings), "jps");

    ExplorerOptions deepening;
    // The limit is an option beside the key and takes plain digits from 1 upwards: '0' and '1e6'
    // are both refused in the table above.
    ASSERT_TRUE(parse({"--key", "ida", "--ida-limit", "500"}, deepening, error)) << error;
    EXPECT_TRUE(deepening.settings.iterativeDeepening);
    // The flags of the special searches exclude one another. A key that sets its own must leave
    // the others off, or the settings would name two searches at once.
    EXPECT_FALSE(deepening.settings.jumpPoints);
    EXPECT_EQ(deepening.settings.idaLimit, 500u);
    EXPECT_STREQ(explorer::keyNameOf(deepening.settings), "ida");
    // Read from options that no parser has touched, so this is the default of the type itself.
    EXPECT_EQ(ExplorerOptions{}.settings.idaLimit, 10000000u) << "ten million unless given";

    ExplorerOptions anyAngle;
    ASSERT_TRUE(parse({"--key", "theta"}, anyAngle, error)) << error;
    EXPECT_TRUE(anyAngle.settings.anyAngle);
    EXPECT_FALSE(anyAngle.settings.iterativeDeepening);
    EXPECT_STREQ(explorer::keyNameOf(anyAngle.settings), "theta");
}

TEST(CommandLine, AGeneratedGridIsAGridOfItsOwnForEveryOutput) {
    ExplorerOptions options;
    std::string error;
    // --generate stands in for --grid here: --export needs a grid and is accepted without a file
    // to read. Giving both is refused.
    ASSERT_TRUE(parse({"--generate", "random", "--seed", "9", "--size", "40x30", "--density", "0.4",
                       "--save", "-", "--export", "t.json"},
                      options, error))
        << error;
    EXPECT_TRUE(options.generate);
    EXPECT_EQ(options.generation.kind, explorer::GeneratedKind::Random);
    EXPECT_EQ(options.generation.seed, 9u);
    // The size is written width first, so 40x30 is 40 columns by 30 rows. Unequal sides would show
    // the two being swapped.
    EXPECT_EQ(options.generation.width, 40);
    EXPECT_EQ(options.generation.height, 30);
    // The share is held as a whole number of millionths: 0.4 * 1000000 = 400000. The check is
    // therefore exact, with no float involved.
    EXPECT_EQ(options.generation.density, 400000u);
    EXPECT_TRUE(explorer::isHeadless(options));

    // The same option without --save or --export writes nothing out, so it must not count as
    // headless. It is those outputs that make the first command line run without a window.
    ExplorerOptions window;
    ASSERT_TRUE(parse({"--generate", "maze"}, window, error)) << error;
    EXPECT_FALSE(explorer::isHeadless(window)) << "a generated grid opens in the window";
    // The default seed is a fixed 1, so leaving out --seed asks for the same seed each time.
    EXPECT_EQ(window.generation.seed, 1u);

    // Parsing leaves file names as they were typed, and a separate call afterwards puts the start
    // folder in front. The saved grid's name has to be covered by it like the other files.
    ExplorerOptions moved;
    ASSERT_TRUE(parse({"--generate", "maze", "--save", "m.txt"}, moved, error)) << error;
    explorer::resolveFileOptions("/home/u", moved);
    EXPECT_EQ(moved.savePath, "/home/u/m.txt");
}

TEST(CommandLine, HelpAndVersionAreAnsweredInTheOrderGiven) {
    struct Case {
        std::vector<const char*> args;
        // Both flags are compared in every case, so the one asked for second must stay off:
        // '--version --help' gives version alone.
        bool help;
        bool version;
    };
    const Case cases[] = {
        {{"--version"}, false, true},
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"--version", "--help"}, false, true},
        {{"--help", "--version"}, true, false},
        // Answered even beside arguments that would be refused together.
        {{"--step", "3", "--version"}, false, true},
    };
    for (const Case& c : cases) {
        ExplorerOptions options;
        std::string error;
        // A request for help or the version counts as success and not as a refusal. The caller has
        // to look at the two flags before it uses any other option.
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        EXPECT_EQ(options.help, c.help) << c.args[0];
        EXPECT_EQ(options.version, c.version) << c.args[0];
    }
}

TEST(CommandLine, TheSynopsisIsTheUsageUpToItsDescription) {
    const std::string synopsis = explorer::usageSynopsis();
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with these words.
    EXPECT_EQ(synopsis.rfind("Usage: search_explorer ", 0), 0u) << synopsis;
    // The synopsis must be an exact opening part of the usage, line breaks included, so the two
    // cannot drift apart.
    EXPECT_EQ(std::string(explorer::usageText()).rfind(synopsis, 0), 0u);
    // The number of lines is fixed here: an option that adds a line to the synopsis needs this
    // count raised.
    EXPECT_EQ(std::count(synopsis.begin(), synopsis.end(), '\n'), 24) << synopsis;
    EXPECT_NE(synopsis.find("--help | --version\n"), std::string::npos) << synopsis;
}

TEST(CommandLine, RelativeFilesAreTakenFromTheStartFolder) {
    struct Case {
        // May be null or empty, for a start folder that is not known. Only a folder that begins
        // with a slash is put in front of the names.
        const char* folder;
        std::vector<const char*> args;
        const char* grid;
        // An empty string here means that the option was not given. Such a path must stay empty:
        // with the folder added, it would look like a file the user had asked for.
        const char* exported;
        const char* png;
        const char* scenario;
    };
    // The names are joined as text and not tidied: '../maze.map' keeps its dots behind the folder.
    // A folder that already ends in a slash gets no second one, and a name that is absolute is
    // left alone.
    const Case cases[] = {
        {"/home/u/work",
         {"--grid", "g.txt", "--export", "t.json", "--png", "sub/p.png"},
         "/home/u/work/g.txt",
         "/home/u/work/t.json",
         "/home/u/work/sub/p.png",
         ""},
        {"/home/u/work/",
         {"--scen", "maps/maze.map.scen", "--grid", "../maze.map"},
         "/home/u/work/../maze.map",
         "",
         "",
         "/home/u/work/maps/maze.map.scen"},
        // Standard output stays standard output; a grid named - is a file of that name.
        {"/w", {"--grid", "-", "--export", "-", "--png", "-"}, "/w/-", "-", "-", ""},
        {"/w",
         {"--grid", "/abs/g.txt", "--export", "/abs/t.json"},
         "/abs/g.txt",
         "/abs/t.json",
         "",
         ""},
        // Without an absolute start folder the names stay relative to the working directory.
        {nullptr, {"--grid", "g.txt", "--export", "t.json"}, "g.txt", "t.json", "", ""},
        {"", {"--grid", "g.txt"}, "g.txt", "", "", ""},
        {"rel", {"--grid", "g.txt"}, "g.txt", "", "", ""},
    };
    for (const Case& c : cases) {
        ExplorerOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        // Changes the options in place and runs only after a successful parse, the order this step
        // needs.
        explorer::resolveFileOptions(c.folder, options);
        // A std::string must not be made from a null pointer, and one case passes null as its
        // folder.
        const std::string folder = c.folder == nullptr ? "(none)" : c.folder;
        EXPECT_EQ(options.gridPath, c.grid) << "start folder " << folder;
        EXPECT_EQ(options.exportPath, c.exported) << "start folder " << folder;
        EXPECT_EQ(options.pngPath, c.png) << "start folder " << folder;
        EXPECT_EQ(options.scenarioPath, c.scenario) << "start folder " << folder;
    }
}

}  // namespace
