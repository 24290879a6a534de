// A scenario file opened in the window: its map with each problem's start and goal in turn,
// searched with the key in use, the panel naming the problem and the file's length; a file
// that cannot be shown leaves the grid as it was and says why.
#include "command_line.h"
#include "explorer_app.h"
#include "generate_options.h"
#include "scenario_window.h"

#include "explorer_window_fixture.h"
#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using ScenarioWindow = explorer_test::ExplorerWindowTest;
explorer::ExplorerState& state = explorer_test::windowState();

// 4 x 3, a wall at (1,1) and trees (a wall too) at (2,2):
//   ....
//   .@..
//   ..T.
constexpr const char* kSmallMap = "type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n..T.\n";

// Three problems: three straight moves; a move and a diagonal that cannot cut the wall's
// corner; a goal on the wall, which cannot be searched.
constexpr const char* kSmallScenario =
    "version 1\n"
    "0\tsmall.map\t4\t3\t0\t0\t3\t0\t3\n"
    "1\tsmall.map\t4\t3\t1\t0\t3\t1\t2.41421356\n"
    "2\tsmall.map\t4\t3\t0\t0\t1\t1\t1\n";

std::string panelText() {
    std::string text;
    for (const explorer::PanelLine& line : explorer::explorerPanelColumns(state).first) {
        text += line.text + "\n";
    }
    return text;
}

void expectMarkers(int startX, int startY, int goalX, int goalY) {
    const explorer::GridSetup setup = explorer::currentSetup(state);
    EXPECT_EQ(setup.startX, startX);
    EXPECT_EQ(setup.startY, startY);
    EXPECT_EQ(setup.goalX, goalX);
    EXPECT_EQ(setup.goalY, goalY);
}

TEST_F(ScenarioWindow, OpensTheFirstProblemOnItsMapAndStepsThroughTheOthers) {
    const test_support::ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("small.scen", kSmallScenario));
    state.gridPath = "small.scen";
    explorer_test::windowInput().key(SDLK_o, 'o');

    // The map's own moves and distance, as a .map opens with.
    EXPECT_EQ(state.settings.diagonals, search::DiagonalRule::BothOpen);
    EXPECT_EQ(state.settings.heuristic, explorer::HeuristicChoice::Octile);
    EXPECT_EQ(explorer::currentSetup(state).width, 4);
    expectMarkers(0, 0, 3, 0);
    ASSERT_TRUE(state.hasTrace);
    EXPECT_EQ(state.message, "Opened small.scen, problem 1 of 3");
    EXPECT_NE(panelText().find("Scenario small.scen: problem 1 of 3, bucket 0\n"),
              std::string::npos)
        << panelText();
    EXPECT_NE(panelText().find("cost 3\nExpected 3 by the file: the same\n"), std::string::npos)
        << panelText();

    explorer_test::windowInput().type('>');
    expectMarkers(1, 0, 3, 1);
    ASSERT_TRUE(state.hasTrace);
    EXPECT_NE(panelText().find("problem 2 of 3, bucket 1\n"), std::string::npos) << panelText();
    EXPECT_NE(panelText().find("Expected 2.414214 by the file: the same\n"), std::string::npos)
        << panelText();

    // Searched with the key in use, under rules the file's length does not assume.
    explorer_test::windowInput().key(SDLK_d, 'd');
    ASSERT_EQ(state.settings.diagonals, search::DiagonalRule::Never);
    EXPECT_NE(panelText().find("Expected 2.414214 by the file: differs\n"), std::string::npos)
        << panelText();

    // Another goal is another problem than the file's: its length is not given beside it.
    explorer_test::windowInput().typeAt(static_cast<int>(state.view.centreX(0)),
                                        static_cast<int>(state.view.centreY(2)), 'g');
    ASSERT_EQ(explorer::currentSetup(state).goalX, 0);
    explorer_test::windowInput().key(SDLK_RETURN, '\r');
    ASSERT_TRUE(state.hasTrace);
    EXPECT_EQ(panelText().find("Expected"), std::string::npos) << panelText();

    // The third cannot be searched: its map is shown without markers, and the panel says why.
    explorer_test::windowInput().type('>');
    expectMarkers(-1, -1, -1, -1);
    EXPECT_FALSE(state.hasTrace);
    EXPECT_EQ(state.message, "small.scen:4: problem 3 of 3 is not searched: goal (1,1) is not "
                             "passable");
    explorer_test::windowInput().type('>');
    EXPECT_EQ(state.message, "This is the scenario's last problem (problem 3 of 3)");

    explorer_test::windowInput().type('<');
    explorer_test::windowInput().type('<');
    expectMarkers(0, 0, 3, 0);
    EXPECT_EQ(state.settings.diagonals, search::DiagonalRule::Never);
    EXPECT_NE(panelText().find("problem 1 of 3, bucket 0\n"), std::string::npos) << panelText();
    explorer_test::windowInput().type('<');
    EXPECT_EQ(state.message, "This is the scenario's first problem (problem 1 of 3)");

    // Save does not write grid text over the scenario.
    explorer_test::windowInput().key(SDLK_w, 'w');
    EXPECT_EQ(state.message,
              "small.scen is a scenario file; Save writes grid text only, so it stays as it is");
    std::string kept;
    ASSERT_TRUE(test_support::readFileText("small.scen", kept));
    EXPECT_EQ(kept, kSmallScenario);

    // A grid opened after it is no scenario's: the keys say there is none.
    ASSERT_TRUE(test_support::writeFileText("plain.map", kSmallMap));
    state.gridPath = "plain.map";
    explorer_test::windowInput().key(SDLK_o, 'o');
    EXPECT_EQ(panelText().find("Scenario"), std::string::npos) << panelText();
    explorer_test::windowInput().type('>');
    EXPECT_EQ(state.message, "No scenario is open: open a .scen file first");
}

TEST_F(ScenarioWindow, SideBySideStaysOnTheNextProblem) {
    const test_support::ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("small.scen", kSmallScenario));
    state.gridPath = "small.scen";
    ASSERT_TRUE(explorer::openGrid(state));
    explorer_test::windowInput().key(SDLK_v, 'v');
    ASSERT_TRUE(state.comparing);
    explorer_test::windowInput().type('>');
    EXPECT_TRUE(state.comparing);
    expectMarkers(1, 0, 3, 1);
    EXPECT_EQ(state.trace.setup.startX, 1);
}

struct Refusal {
    const char* name;
    const char* scenario;
    const char* message;
    const char* missingMap;  // what the page is to ask for
};

TEST_F(ScenarioWindow, ARefusedFileLeavesTheGridAsItWasAndSaysWhy) {
    const Refusal refusals[] = {
        {"the map is not there", "version 1\n0\tgone.map\t4\t3\t0\t0\t3\t0\t3\n",
         "gone.map: cannot open it: No such file or directory", "gone.map"},
        {"a line of eight fields", "version 1\n0\tsmall.map\t4\t3\t0\t0\t3\t0\n",
         "case.scen:2:24: expected nine fields (bucket, map, width, height, start x, start y, "
         "goal x, goal y, optimal length), found 8",
         ""},
        {"a coordinate that is no number", "version 1\n0\tsmall.map\t4\t3\tx\t0\t3\t0\t3\n",
         "case.scen:2:17: the start x 'x' is not a whole number", ""},
        {"no version line", "0\tsmall.map\t4\t3\t0\t0\t3\t0\t3\n",
         "case.scen:1:1: expected 'version 1' on the first line", ""},
        {"a map that is not a benchmark map", "version 1\n0\tgrid.txt\t4\t3\t0\t0\t3\t0\t3\n",
         "grid.txt:1:1: ", "grid.txt"},
    };
    const test_support::ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("grid.txt", "hello\n"));
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        ASSERT_TRUE(test_support::writeFileText("case.scen", refusal.scenario));
        state.gridPath = "small.map";
        ASSERT_TRUE(explorer::openGrid(state));
        const explorer::GridSetup before = explorer::currentSetup(state);
        state.gridPath = "case.scen";
        EXPECT_FALSE(explorer::openGrid(state));
        EXPECT_EQ(state.message.rfind(refusal.message, 0), 0u) << state.message;
        EXPECT_EQ(state.scenario.missingMap, refusal.missingMap);
        EXPECT_TRUE(state.scenario.path.empty());
        EXPECT_TRUE(explorer::currentSetup(state) == before);
    }
}

TEST_F(ScenarioWindow, AMapNamedFromTheScenarioFolderIsLookedForThere) {
    const test_support::ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_EQ(mkdir("maps", 0700), 0);
    ASSERT_TRUE(test_support::writeFileText("maps/a.scen", kSmallScenario));
    state.gridPath = "maps/a.scen";
    EXPECT_FALSE(explorer::openGrid(state));
    EXPECT_EQ(state.message, "maps/small.map: cannot open it: No such file or directory");
    EXPECT_EQ(state.scenario.missingMap, "maps/small.map");
    ASSERT_TRUE(test_support::writeFileText("maps/small.map", kSmallMap));
    EXPECT_TRUE(explorer::openGrid(state));
    expectMarkers(0, 0, 3, 0);
    EXPECT_TRUE(state.scenario.missingMap.empty());
}

// The window's start with --grid FILE.scen reads the same way.
TEST(ScenarioStart, TheFirstProblemIsReadWithItsMapOrRefusedWithTheLine) {
    const test_support::ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("small.scen",
                                            "version 1\n0\tsmall.map\t5\t3\t0\t0\t3\t0\t3\n"));
    explorer::ShownScenario scenario;
    explorer::GridSetup setup;
    std::string message;
    ASSERT_TRUE(explorer::readScenarioStart("small.scen", scenario, setup, message));
    EXPECT_EQ(message, "small.scen:2: problem 1 of 1 is not searched: the line gives the map as "
                       "5 x 3, but it is 4 x 3");
    EXPECT_FALSE(setup.hasStart());
    EXPECT_EQ(setup.width, 4);
    EXPECT_EQ(scenario.choices.format, explorer::GridFileFormat::BenchmarkMap);
    EXPECT_FALSE(explorer::readScenarioStart("none.scen", scenario, setup, message));
    EXPECT_EQ(message, "none.scen: cannot open it: No such file or directory");
}

// Without a window (--png, --link, --export) the first problem is the grid, or is refused.
TEST(ScenarioStart, TheCommandsWithoutAWindowTakeTheFirstProblem) {
    const test_support::ScratchDir dir;
    ASSERT_TRUE(test_support::writeFileText("small.map", kSmallMap));
    ASSERT_TRUE(test_support::writeFileText("small.scen", kSmallScenario));
    ASSERT_TRUE(test_support::writeFileText(
        "wall.scen", "version 1\n2\tsmall.map\t4\t3\t0\t0\t1\t1\t1\n"));
    explorer::ExplorerOptions options;
    options.gridPath = "small.scen";
    explorer::GridSetup setup;
    explorer::GridFileChoices choices;
    std::string message;
    ASSERT_TRUE(explorer::obtainGrid(options, setup, choices, message)) << message;
    EXPECT_EQ(setup.goalX, 3);
    EXPECT_EQ(choices.settings.diagonals, search::DiagonalRule::BothOpen);
    options.gridPath = "wall.scen";
    EXPECT_FALSE(explorer::obtainGrid(options, setup, choices, message));
    EXPECT_EQ(message, "wall.scen:2: problem 1 of 1 is not searched: goal (1,1) is not passable");
}

}  // namespace
