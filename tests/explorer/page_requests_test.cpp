// The page's requests to the window beyond its keys: a key chosen by name is the key k reaches
// and --key names, a refused name changes nothing, the grid maker's fields are read as the
// generating options are, and a made grid is the generator's, shown and searched.
#include "page_requests.h"
#include "command_line.h"
#include "explorer_app.h"
#include "generate_options.h"
#include "grid_file.h"
#include "key_names.h"
#include "page_choices_html.h"
#include "page_requests.h"

#include "ascii_setup.h"
#include "demo_grid.h"
#include "explorer_window_fixture.h"
#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using PageRequests = explorer_test::ExplorerWindowTest;
// A reference to the window's one state, not a copy: what a test sets here is what the next key
// sent through windowInput() acts on, and what that key changes is read back here.
explorer::ExplorerState& explorerState = explorer_test::windowState();

// Open ground of weight 1, so that every key (jps and theta among them) takes it.
const std::vector<std::string> kOpenGrid = {"S....", ".....", "....G"};

// Pins the number, uniqueness and order of the key names. The number 13 is written out, so adding
// or dropping a key has to be matched here.
TEST_F(PageRequests, EveryKeyNameIsListedOnceInTheOrderKStepsThroughThem) {
    const std::vector<std::string> names = explorer::keyNamesInCycleOrder();
    ASSERT_EQ(names.size(), 13u);
    // A set drops repeats, so it is as large as the list only if no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    std::string joined;
    for (const std::string& name : names) {
        // The separator goes in front of each name but the first, so the text has none at either
        // end. joinedKeyNames is given the same separator twice below, which makes its result a
        // plain comma list to compare with.
        joined += (joined.empty() ? "" : ", ") + name;
    }
    EXPECT_EQ(joined, explorer::joinedKeyNames(", ", ", "));

    // k from each key reaches the next name of the list, round to the first.
    explorer::installDemoSetup(makeAsciiSetup(kOpenGrid));
    // Each round starts by choosing its own key by name, so it does not depend on where the last k
    // ended. The remainder wraps the list: at i = 12 of 13 names, (12 + 1) % 13 = 0, the first
    // name.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(explorer::chooseKeyByName(explorerState, names[i]));
        explorer_test::windowInput().key(SDLK_k, 'k');
        EXPECT_EQ(explorer::keyNameOf(explorerState.settings), names[(i + 1) % names.size()])
            << "k after " << names[i];
    }
}

// Choosing a key must keep the diagonal rule, heuristic and weight already in use, except where
// the key itself sets them. parseKeyName, applied to the same three values, says what is expected.
TEST_F(PageRequests, AChosenKeyRunsUnderTheRulesInUseAsKeyWouldSetIt) {
    explorer::installDemoSetup(makeAsciiSetup(kOpenGrid));
    explorerState.settings.diagonals = search::DiagonalRule::BothOpen;
    explorerState.settings.heuristic = explorer::HeuristicChoice::Octile;
    explorerState.settings.weight = 3.0f;
    // The window's settings carry over from one name to the next, while expected is built afresh
    // each time. So a setting that one key leaves behind can show as a difference at the next key.
    for (const std::string& name : explorer::keyNamesInCycleOrder()) {
        ASSERT_TRUE(explorer::chooseKeyByName(explorerState, name)) << name;
        // What --key NAME gives on top of the same rules.
        explorer::SearchSettings expected;
        expected.diagonals = search::DiagonalRule::BothOpen;
        expected.heuristic = explorer::HeuristicChoice::Octile;
        expected.weight = 3.0f;
        ASSERT_TRUE(explorer::parseKeyName(name, expected));
        EXPECT_EQ(explorerState.settings, expected) << name;
        EXPECT_TRUE(explorerState.hasTrace) << name;
        // The trace keeps the settings it was made with. Checking them as well shows that the
        // search was run again for this key, and is not the trace of the key before.
        EXPECT_EQ(explorer::keyNameOf(explorerState.trace.settings), name);
        EXPECT_TRUE(explorerState.message.empty()) << name << ": " << explorerState.message;
    }
}

// Names are matched whole and exactly: the empty name, a title such as A*, and a right name with a
// space, semicolon or line break after it are all refused.
TEST_F(PageRequests, ANameOfNoKeyChangesNothingAndSaysWhichNamesThereAre) {
    explorer::installDemoSetup(makeAsciiSetup(kOpenGrid));
    ASSERT_TRUE(explorer::chooseKeyByName(explorerState, "dijkstra"));
    // The number of records stands for the trace of the accepted key: after each refusal it must
    // still be the same, as must the key in use.
    const std::size_t records = explorerState.trace.steps.size();
    for (const char* name : {"", "A*", "astar ", "lpa;", "dijkstra\n"}) {
        EXPECT_FALSE(explorer::chooseKeyByName(explorerState, name)) << name;
        EXPECT_EQ(explorer::keyNameOf(explorerState.settings), std::string("dijkstra"));
        EXPECT_EQ(explorerState.trace.steps.size(), records);
        // rfind with position 0 can only match at the start of the text, so a result of 0 means
        // that the message begins with these words.
        EXPECT_EQ(explorerState.message.rfind("unknown key '", 0), 0u) << explorerState.message;
        EXPECT_NE(explorerState.message.find("or lpa"), std::string::npos);
    }
}

// One filling of the grid maker's four text fields. An empty string is a field left blank, and
// error holds only the beginning of the expected message.
struct FieldCase {
    const char* kind;
    const char* seed;
    const char* size;
    const char* density;
    const char* error;  // nullptr: read, the same request as the command line's
};

TEST_F(PageRequests, TheGridMakersFieldsAreReadAsTheGeneratingOptions) {
    // The rows sit on both sides of each limit. Seed 18446744073709551615 is 2^64 - 1, the largest
    // 64-bit value, and one more is refused; a side of 2048 is read and 2049 is not; a density of
    // 1 is read and 1.5 is not. Size and density may be blank, the seed may not. For rooms and
    // spiral a filled density is refused whatever its value, even 0.
    const FieldCase cases[] = {
        {"maze", "7", "", "", nullptr},
        {"maze", "7", "32x20", "0.2", nullptr},
        {"rooms", "18446744073709551615", "64x40", "", nullptr},
        {"random", "0", "1x1", "1", nullptr},
        {"spiral", "3", "2048x3", "", nullptr},
        {"cave", "1", "", "", "Grid: 'cave' is none of maze, rooms, random or spiral"},
        {"", "1", "", "", "Grid: '' is none of"},
        {"maze", "", "", "", "Seed: a whole number from 0 to 18446744073709551615, not ''"},
        {"maze", "-1", "", "", "Seed: a whole number"},
        {"maze", "18446744073709551616", "", "", "Seed: a whole number"},
        {"maze", "1", "0x20", "", "Size: W x H as in 32x20, each 1 to 2048, not '0x20'"},
        {"maze", "1", "2049x1", "", "Size:"},
        {"maze", "1", "32 x 20", "", "Size:"},
        {"maze", "1", "", "1.5", "Density: a share from 0 to 1 with up to six decimals"},
        {"random", "1", "", "0.1234567", "Density:"},
        {"rooms", "1", "", "0.5", "Density shapes random grids and mazes, not rooms"},
        {"spiral", "1", "", "0", "Density shapes random grids and mazes, not spiral"},
    };
    for (const FieldCase& c : cases) {
        const std::string where =
            std::string(c.kind) + "/" + c.seed + "/" + c.size + "/" + c.density;
        explorer::GenerationRequest request;
        // No row uses seed 99, so finding it again after a refusal shows that the parser did not
        // write the seed before it met the error.
        request.seed = 99;
        std::string error;
        const bool read =
            explorer::parseGenerationFields(c.kind, c.seed, c.size, c.density, request, error);
        if (c.error != nullptr) {
            EXPECT_FALSE(read) << where;
            // Only the beginning is compared, so a row may give as little as "Size:" where an
            // earlier row has already pinned the longer text.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << where << ": " << error;
            EXPECT_EQ(request.seed, 99u) << where << ": a refused request is left as it was";
            // A refused row has no request to make a grid from, so the comparison with the command
            // line is skipped.
            continue;
        }
        ASSERT_TRUE(read) << where << ": " << error;
        // The same words on the command line.
        std::vector<const char*> argv = {"search_explorer", "--generate", c.kind, "--seed", c.seed};
        // A blank field leaves its option out instead of passing an empty word, so the command
        // line falls back on its own default. Maze with seed 7 gives five words; with 32x20 and
        // 0.2 as well it gives nine.
        if (*c.size != '\0') {
            argv.insert(argv.end(), {"--size", c.size});
        }
        if (*c.density != '\0') {
            argv.insert(argv.end(), {"--density", c.density});
        }
        explorer::ExplorerOptions options;
        ASSERT_TRUE(
            explorer::parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error))
            << where << ": " << error;
        explorer::GridSetup fromOptions;
        explorer::GridFileChoices choices;
        ASSERT_TRUE(explorer::obtainGrid(options, fromOptions, choices, error)) << error;
        // The finished grids are compared, not the requests, so a default size or density that
        // differed between the page and the command line would show here too.
        EXPECT_TRUE(explorer::generateGrid(request) == fromOptions) << where;
        // at(0) throws if obtainGrid gave no comment, which fails the test instead of reading past
        // the end of an empty list.
        EXPECT_EQ(explorer::generationComment(request), choices.comments.at(0)) << where;
    }
}

TEST_F(PageRequests, AMadeGridIsShownSearchedAndSavedWithItsComment) {
    explorer::installDemoSetup(makeAsciiSetup(kOpenGrid));
    // Only the setting is changed here, and no search is run. The trace checked below must
    // therefore come from installGenerated, which searches with the settings in use.
    explorerState.settings.choice = explorer::SearchChoice::Dijkstra;
    // A blank size gives 32 x 20, and asking for 32x20 outright is no large grid either; 50x30
    // goes beyond it and is one.
    const struct {
        const char* kind;
        const char* size;
        bool large;
        const char* said;
    } cases[] = {
        {"maze", "", false, "Made maze, seed 7, 32 x 20"},
        {"rooms", "32x20", false, "Made rooms, seed 7, 32 x 20"},
        {"random", "50x30", true, "Made random, seed 7, 50 x 30"},
    };
    for (const auto& c : cases) {
        explorer::GenerationRequest request;
        std::string error;
        ASSERT_TRUE(explorer::parseGenerationFields(c.kind, "7", c.size, "", request, error));
        explorer::installGenerated(explorerState, request);
        // Made a second time from the same request: the comparison rests on equal requests giving
        // equal grids.
        const explorer::GridSetup made = explorer::generateGrid(request);
        EXPECT_TRUE(explorer::currentSetup(explorerState) == made) << c.kind;
        EXPECT_EQ(explorerState.largeGrid, c.large) << c.kind;
        // The state is not reset between rows, so a list of exactly one comment also shows that a
        // new grid replaces the comment of the last one and does not add to it.
        EXPECT_EQ(explorerState.fileComments,
                  std::vector<std::string>{explorer::generationComment(request)});
        EXPECT_EQ(explorerState.message, c.said);
        // The grid file holds what it held until Save writes the made grid.
        EXPECT_TRUE(explorer::gridUnsaved(explorerState)) << c.kind;
        ASSERT_TRUE(explorerState.hasTrace) << c.kind;
        EXPECT_EQ(explorerState.trace.settings.choice, explorer::SearchChoice::Dijkstra);
        // The trace holds its own setup. Comparing it shows that the search ran on the made grid
        // and not on the one shown before.
        EXPECT_TRUE(explorerState.trace.setup == made) << c.kind;
    }
}

// Follows the made grid to the disk: installing leaves it unsaved, saving clears that, and the
// bytes written are compared as a whole.
TEST_F(PageRequests, SaveWritesTheMadeGridWithItsCommentAsTheCommandLinesSave) {
    test_support::ScratchDir scratch;
    explorer::GenerationRequest request;
    std::string error;
    ASSERT_TRUE(explorer::parseGenerationFields("maze", "7", "", "", request, error));
    explorer::installGenerated(explorerState, request);
    ASSERT_TRUE(explorer::saveGrid(explorerState)) << explorerState.message;
    EXPECT_FALSE(explorer::gridUnsaved(explorerState));
    std::string saved;
    ASSERT_TRUE(test_support::readFileText("grid.txt", saved));
    // The same grid and comment as --generate maze --seed 7 --save writes; the settings in
    // use (the defaults here) add no line.
    explorer::GridFileChoices choices;
    choices.comments = {explorer::generationComment(request)};
    // The full text is compared, so a missing comment or one extra settings line fails the test.
    EXPECT_EQ(saved, explorer::formatGridText(explorer::generateGrid(request), choices));
}

TEST_F(PageRequests, AKeyThatRefusesTheMadeGridSaysWhyAfterWhatWasMade) {
    explorer::installDemoSetup(makeAsciiSetup(kOpenGrid));
    // jps takes the open grid of weight 1, so it is the key in use, with a trace, when the random
    // grid arrives.
    ASSERT_TRUE(explorer::chooseKeyByName(explorerState, "jps"));
    explorer::GenerationRequest request;
    std::string error;
    // Random grids carry weights, which jump point search refuses.
    ASSERT_TRUE(explorer::parseGenerationFields("random", "5", "", "", request, error));
    explorer::installGenerated(explorerState, request);
    // The match runs through "; ", which shows that something is joined on after the report of
    // what was made. The wording of the reason itself is not pinned.
    EXPECT_EQ(explorerState.message.rfind("Made random, seed 5, 32 x 20; ", 0), 0u)
        << explorerState.message;
    // The trace jps made of the open grid must be gone, since it does not belong to the grid now
    // shown.
    EXPECT_FALSE(explorerState.hasTrace);
}

// The page's lists are written from the same names: one option a key, in k's order, and one a
// kind of generated grid, with whether it reads a density.
TEST(PageChoices, TheListsOfThePageAreTheKeyNamesAndTheGeneratorsKinds) {
    const std::string page = explorer::withPageChoices(
        "<select>\n@EXPLORER_KEY_OPTIONS@\n</select>\n<select>\n@EXPLORER_GENERATED_KINDS@\n"
        "</select>\n");
    std::size_t at = 0;
    for (const std::string& name : explorer::keyNamesInCycleOrder()) {
        // Each search begins where the last name was found, so a name listed ahead of its
        // predecessor is not met and the test fails. The closing quote after the name keeps a
        // short name from matching a longer one that begins with it.
        at = page.find("<option value=\"" + name + "\">" + name + ": ", at);
        ASSERT_NE(at, std::string::npos) << name << " missing or out of order in\n" << page;
    }
    EXPECT_NE(page.find("weighted A* (cost + W x distance)"), std::string::npos);
    // Each kind is looked up from the start of the page, so their order is not checked, only that
    // each is there with the right density mark.
    for (const explorer::GeneratedKindRow& row : explorer::kGeneratedKinds) {
        const std::string option = std::string("<option value=\"") + row.name +
                                   "\" data-density=\"" + (row.takesDensity ? "yes" : "no") +
                                   "\">" + row.name;
        EXPECT_NE(page.find(option), std::string::npos) << option;
    }
    // Both markers are written between @ signs, so a page without any @ has had both replaced.
    EXPECT_EQ(page.find('@'), std::string::npos) << page;
    // A page without the markers is left as it is.
    EXPECT_EQ(explorer::withPageChoices("<p>@EXPLORER_KEYS_HTML@</p>\n"),
              "<p>@EXPLORER_KEYS_HTML@</p>\n");
}

}  // namespace
