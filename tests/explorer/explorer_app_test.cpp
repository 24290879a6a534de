// The explorer's window driven headless as a learner drives it: keys and clicks pushed into
// SDL's queue, passes stepped one at a time, and the grid's pixels compared with the demos' own
// playback of the same search.
#include "explorer_app.h"
#include "cell_line.h"
#include "explorer_background_search.h"
#include "explorer_comparison.h"
#include "explorer_panel_page.h"
#include "explorer_startup.h"
#include "key_names.h"
#include "parallel_tasks.h"
#include "two_frontier_search.h"

#include "app_state.h"
#include "ascii_setup.h"
#include "cell_centre.h"
#include "colour_equality.h"
#include "demo_fixture.h"
#include "demo_grid.h"
#include "demo_keys.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_keys.h"
#include "explorer_window_fixture.h"
#include "file_bytes.h"
#include "grid_coordinates.h"
#include "grid_file_io.h"
#include "grid_renderer.h"
#include "grid_search.h"
#include "link_marks.h"
#include "panel_view.h"
#include "playback.h"
#include "program_table.h"
#include "replan_marks.h"
#include "screen.h"
#include "sdl_events.h"
#include "side_by_side_view.h"
#include "step_log.h"
#include "stepped_clock.h"
#include "surface_pixels.h"
#include "test_frame_driver.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

explorer::ExplorerState& explorerState = explorer_test::windowState();
const test_support::FrameDriver& input = explorer_test::windowInput();
using explorer::SearchChoice;
using test_support::SteppedClock;

constexpr int kButtonRowY = 560;
// The 4 x 2 example of the demos' tests, walled in: 20 to 24 records.
const std::vector<std::string> kWorkedGrid = {"...S", "G..."};

using explorer_test::panelSays;
using test_support::centre;

// The grid's pixels, row by row as the surface stores them.
std::vector<Uint8> gridPixels() {
    SDL_Surface* surface = demoScreen->surface;
    const std::size_t rowBytes =
        static_cast<std::size_t>(kGridWidth * kCellSize * surface->format->BytesPerPixel);
    std::vector<Uint8> pixels;
    pixels.reserve(rowBytes * kGridHeight * kCellSize);
    SDL_LockSurface(surface);
    for (int y = 0; y < kGridHeight * kCellSize; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

class ExplorerApp : public explorer_test::ExplorerWindowTest {
protected:
    static std::int32_t steps() {
        return static_cast<std::int32_t>(explorerState.trace.steps.size());
    }
};

// What astar_demo's own playback shows after k records of the same search, drawn by the same
// renderer; the end is the picture once the playback has found its log empty.
std::vector<std::vector<Uint8>> demoPlaybackPictures(const explorer::GridSetup& setup,
                                                     SearchKeyFunction key) {
    std::vector<std::vector<Uint8>> pictures;
    explorer::installDemoSetup(setup);
    searchGrid(demoGrid, setup.startX, setup.startY, setup.goalX, setup.goalY, key);
    resetMarks();
    appState.searchRunning = 1;
    appState.pathShown = 0;
    appState.stepDelay = -1;
    const std::int32_t records = stepLog.count;
    for (std::int32_t k = 0; k <= records; ++k) {
        if (k == records) {
            advancePlayback();  // finds the log empty and turns the path on
        }
        demoScreen->drawAll();
        drawGrid();
        // The explorer's own layer over the demos' picture: the marks at the links' parent
        // ends, and the coordinates along two edges.
        const explorer::GridView demoView(kGridWidth, kGridHeight, explorer::kGridAreaWidth,
                                          explorer::kGridAreaHeight);
        explorer::drawLinkMarks(demoScreen->surface, demoView, demoGrid, appState.startX,
                                appState.startY, appState.goalX, appState.goalY);
        explorer::drawGridCoordinates(demoScreen->surface, demoView);
        pictures.push_back(gridPixels());
        advancePlayback();
    }
    appState.searchRunning = 0;
    appState.pathShown = 0;
    appState.stepDelay = 100;
    return pictures;
}

TEST_F(ExplorerApp, StartUpOpensTheWindowWithTheCaptionAndSizeOfItsTableRow) {
    const test_support::TableProgram& program = test_support::tableProgram("search_explorer");
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, program.caption);
    const SDL_Surface* surface = SDL_GetVideoSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, program.width);
    EXPECT_EQ(surface->h, program.height);
}

TEST_F(ExplorerApp, EveryStepShowsWhatTheDemosPlaybackShowsAfterThatManyRecords) {
    for (const explorer_test::DemoKey& kind : explorer_test::kDemoKeys) {
        const explorer::GridSetup setup = makeAsciiSetup(kWorkedGrid);
        const std::vector<std::vector<Uint8>> demo = demoPlaybackPictures(setup, kind.key);
        load(kWorkedGrid, kind.choice);
        ASSERT_EQ(static_cast<std::size_t>(steps()) + 1, demo.size()) << kind.name;
        key(SDLK_HOME);
        for (std::int32_t k = 0; k <= steps(); ++k) {
            ASSERT_EQ(explorerState.step, k);
            EXPECT_TRUE(gridPixels() == demo[static_cast<std::size_t>(k)])
                << kind.name << " after " << k << " records";
            key(SDLK_RIGHT);
        }
        EXPECT_EQ(explorerState.step, steps()) << "Right at the end stays there";
    }
}

TEST_F(ExplorerApp, SteppingBackFromTheEndRetracesEveryPictureToTheStart) {
    load(kWorkedGrid, SearchChoice::DirectionSign);
    key(SDLK_HOME);
    std::vector<std::vector<Uint8>> forward;
    for (std::int32_t k = 0; k < steps(); ++k) {
        forward.push_back(gridPixels());
        key(SDLK_RIGHT);
    }
    forward.push_back(gridPixels());
    for (std::int32_t k = steps(); k >= 0; --k) {
        ASSERT_EQ(explorerState.step, k);
        EXPECT_TRUE(gridPixels() == forward[static_cast<std::size_t>(k)]) << "step " << k;
        key(SDLK_LEFT);
    }
    EXPECT_EQ(explorerState.step, 0) << "Left at the start stays there";
    // Step 0 is the grid as it was before the search: no marks but the markers.
    EXPECT_EQ(colourAt(demoScreen->surface, centre(3) + 8, centre(0) + 8), demo_test::kStartColour);
    EXPECT_EQ(colourAt(demoScreen->surface, centre(2) + 8, centre(1) + 8),
              demo_test::kWalkableColour);
}

TEST_F(ExplorerApp, ARepeatOfAStepKeyAlreadyLetGoStepsNothing) {
    load(kWorkedGrid, SearchChoice::DirectionSign);
    key(SDLK_HOME);
    key(SDLK_RIGHT);
    ASSERT_EQ(explorerState.step, 1);
    // What SDL's compatibility library queues after a quick tap of Right was let go.
    for (int i = 0; i < 20; ++i) {
        pushStaleKeyRepeat(SDLK_RIGHT, 0);
    }
    input.settle();
    EXPECT_EQ(explorerState.step, 1);
}

TEST_F(ExplorerApp, StepKeysMoveByOneTenAndToTheEndsHeldToTheLog) {
    load(kWorkedGrid, SearchChoice::DirectionSign);  // 24 records
    ASSERT_EQ(steps(), 24);
    struct Move {
        SDLKey sym;
        std::int32_t step;
    };
    const std::vector<Move> moves = {
        {SDLK_HOME, 0},    {SDLK_PAGEDOWN, 10}, {SDLK_PAGEDOWN, 20}, {SDLK_PAGEDOWN, 24},
        {SDLK_PAGEUP, 14}, {SDLK_LEFT, 13},     {SDLK_PAGEUP, 3},    {SDLK_PAGEUP, 0},
        {SDLK_LEFT, 0},    {SDLK_RIGHT, 1},     {SDLK_END, 24},      {SDLK_RIGHT, 24},
    };
    for (const Move& move : moves) {
        key(move.sym);
        EXPECT_EQ(explorerState.step, move.step) << SDL_GetKeyName(move.sym);
    }
}

TEST_F(ExplorerApp, SpacePlaysAtThePaceAndStopsAtTheEnd) {
    load(kWorkedGrid, SearchChoice::AStar);  // 20 records
    key(SDLK_HOME);
    key(SDLK_SPACE);
    ASSERT_TRUE(explorerState.playing);
    struct Tick {
        std::uint32_t later;  // ms after the pass before
        std::int32_t step;
        const char* why;
    };
    for (const Tick& tick : {Tick{99, 0, "not yet 100 ms"}, Tick{1, 1, "100 ms"},
                             Tick{350, 4, "three more steps are due"},
                             Tick{50, 5, "the 50 ms left over counted on"}}) {
        SteppedClock::now += tick.later;
        input.idlePasses(1);
        EXPECT_EQ(explorerState.step, tick.step) << tick.why;
    }

    key(SDLK_SPACE);
    EXPECT_FALSE(explorerState.playing);
    SteppedClock::now += 1000;
    input.idlePasses(1);
    EXPECT_EQ(explorerState.step, 5) << "paused";

    // Faster: 50 ms a step; the rest of the log comes out and playing stops at the end.
    input.type('+');
    key(SDLK_SPACE);
    SteppedClock::now += 50 * 100;
    input.idlePasses(1);
    EXPECT_EQ(explorerState.step, steps());
    EXPECT_FALSE(explorerState.playing);
    // Space at the end plays again from the start.
    key(SDLK_SPACE);
    EXPECT_EQ(explorerState.step, 0);
    EXPECT_TRUE(explorerState.playing);
}

TEST_F(ExplorerApp, TheKeyButtonsRunTheirSearchAndShowItsEnd) {
    explorer::installDemoSetup(makeAsciiSetup(kWorkedGrid));
    struct Press {
        int x;
        SearchChoice choice;
        std::int32_t records;
    };
    for (const Press& press :
         {Press{10, SearchChoice::DirectionSign, 24}, Press{140, SearchChoice::Distance, 19},
          Press{270, SearchChoice::AStar, 20}}) {
        input.click(press.x, kButtonRowY);
        EXPECT_TRUE(explorerState.hasTrace);
        EXPECT_EQ(explorerState.settings.choice, press.choice);
        EXPECT_EQ(steps(), press.records);
        EXPECT_EQ(explorerState.step, press.records);
    }
    // k runs the next key in the list's order, then the two-frontier ones, round to the first.
    input.type('k');
    EXPECT_EQ(explorerState.settings.choice, SearchChoice::Dijkstra);
    for (int i = 1; i < explorer::kSearchChoiceCount - 2; ++i) {
        input.type('k');
    }
    EXPECT_STREQ(explorer::keyNameOf(explorerState.settings), "bidi-astar");
    EXPECT_TRUE(explorerState.trace.summary.reached);
    input.type('k');
    input.type('k');
    EXPECT_STREQ(explorer::keyNameOf(explorerState.settings), "bidi-breadth");
    input.type('k');
    EXPECT_STREQ(explorer::keyNameOf(explorerState.settings), "jps");
    input.type('k');
    EXPECT_STREQ(explorer::keyNameOf(explorerState.settings), "ida");
    input.type('k');
    EXPECT_STREQ(explorer::keyNameOf(explorerState.settings), "theta");
    input.type('k');
    EXPECT_STREQ(explorer::keyNameOf(explorerState.settings), "lpa");
    input.type('k');
    EXPECT_EQ(explorerState.settings.choice, SearchChoice::DirectionSign);
    EXPECT_FALSE(explorerState.settings.twoFrontiers);
    input.click(270, kButtonRowY);
    EXPECT_EQ(explorerState.settings.choice, SearchChoice::AStar);
    EXPECT_EQ(steps(), 20);
    explorerState.settings.twoFrontiers = true;
    input.click(270, kButtonRowY);
    EXPECT_FALSE(explorerState.settings.twoFrontiers) << "a key's button runs its one-sided form";
}

// The row is built from the list of keys: a button per key in its order, then Open and Save,
// side by side from the left edge, past the brush swatch, all inside the window.
TEST_F(ExplorerApp, TheButtonRowHasAButtonPerKeyInTheListsOrderThenOpenAndSave) {
    const WindowLayout& layout = explorer::explorerLayout();
    ASSERT_EQ(layout.buttonCount, static_cast<std::size_t>(explorer::kSearchChoiceCount) + 2);
    const int xs[] = {0, 128, 256, 384, 512, 808, 936, 1064};
    ASSERT_EQ(layout.buttonCount, sizeof xs / sizeof xs[0]);
    for (std::size_t i = 0; i < layout.buttonCount; ++i) {
        EXPECT_EQ(layout.buttons[i].x, xs[i]) << "button " << i;
        const bool clearOfSwatch = layout.buttons[i].x + 128 <= 750 || layout.buttons[i].x >= 800;
        EXPECT_TRUE(clearOfSwatch) << "button " << i << " covers the brush swatch";
    }
    explorer::installDemoSetup(makeAsciiSetup(kWorkedGrid));
    for (int i = 0; i < explorer::kSearchChoiceCount; ++i) {
        const explorer::SearchKind& kind = explorer::kSearchKinds[i];
        EXPECT_STREQ(layout.buttons[i].label, kind.button);
        input.click(layout.buttons[i].x + 10, kButtonRowY);
        EXPECT_EQ(explorerState.settings.choice, kind.choice) << kind.name;
        EXPECT_TRUE(explorerState.hasTrace) << kind.name;
    }
    EXPECT_STREQ(layout.buttons[explorer::kSearchChoiceCount].label, "Open");
    EXPECT_STREQ(layout.buttons[explorer::kSearchChoiceCount + 1].label, "Save");
    EXPECT_LE(layout.buttons[layout.buttonCount - 1].x + 128, layout.width);
}

// d, h, [ and ] change the rule, the distance and the weight and run the key in use again under
// them; the grid file's choices are what Save writes.
TEST_F(ExplorerApp, TheRuleDistanceAndWeightKeysRunTheSearchAgainUnderThem) {
    explorer::installDemoSetup(makeAsciiSetup({"S.#.", "#..G"}));
    explorer::runSearch(explorerState, SearchChoice::Weighted);
    const std::size_t always = explorerState.trace.steps.size();
    input.type('d');
    EXPECT_EQ(explorerState.settings.diagonals, search::DiagonalRule::OneOpen);
    EXPECT_EQ(explorerState.trace.settings.diagonals, search::DiagonalRule::OneOpen);
    input.type('d');
    EXPECT_EQ(explorerState.trace.settings.diagonals, search::DiagonalRule::BothOpen);
    EXPECT_NE(explorerState.trace.steps.size(), always) << "no corner may be cut now";
    input.type('d');
    input.type('d');
    EXPECT_EQ(explorerState.settings.diagonals, search::DiagonalRule::Always) << "round again";

    input.type('h');
    EXPECT_EQ(explorerState.trace.settings.heuristic, explorer::HeuristicChoice::Octile);
    input.type(']');
    EXPECT_EQ(explorerState.trace.settings.weight, 2.5f);
    for (int i = 0; i < 30; ++i) {
        input.type('[');
    }
    EXPECT_EQ(explorerState.trace.settings.weight, 1.0f) << "held to 1";
    EXPECT_EQ(explorerState.trace.settings.choice, SearchChoice::Weighted);

    input.type('w');
    const std::vector<std::uint8_t> bytes = test_support::readFileBytes("grid.txt");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("key weighted\nheuristic octile\nweight 1\n"), std::string::npos) << text;
    std::remove("grid.txt");
}

// On a path dearer than the cheapest, c goes to the record after which it went wrong and p
// draws the cheapest path in its own colour; n frames the next pop.
TEST_F(ExplorerApp, TheKeysOfAPathNotTheCheapestGoWhereItWentWrongAndDrawTheCheapest) {
    load({"S999G", "....."}, SearchChoice::Distance);
    const explorer::TraceSummary& summary = explorerState.trace.summary;
    ASSERT_GE(summary.firstCostlyClose, 0);
    const std::vector<Uint8> plain = gridPixels();
    input.type('c');
    EXPECT_EQ(explorerState.step, summary.firstCostlyClose + 1);
    input.idlePasses(1);
    {
        // The cell closed too dear is framed, and the Result block stays.
        const StepRecord wrong =
            explorerState.trace.steps[static_cast<std::size_t>(summary.firstCostlyClose)].record;
        EXPECT_EQ(
            colourAt(demoScreen->surface, wrong.x * kCellSize + kCellSize / 2, wrong.y * kCellSize),
            (Colour{128, 0, 128, 0}));
        EXPECT_TRUE(panelSays("Result"));
    }
    input.type('p');
    input.idlePasses(1);
    EXPECT_TRUE(explorerState.cheapestShown);
    // The cheapest path runs along the lower row; its line lies 3 pixels under the centres.
    const int y = centre(1) + 3;
    EXPECT_EQ(colourAt(demoScreen->surface, centre(2), y), (Colour{0, 140, 140, 0}));
    key(SDLK_END);
    input.type('p');
    input.idlePasses(1);
    EXPECT_TRUE(gridPixels() == plain) << "p again takes the cheapest path away";

    key(SDLK_HOME);
    key(SDLK_RIGHT);
    input.type('n');
    input.idlePasses(1);
    EXPECT_EQ(colourAt(demoScreen->surface, 0, 0), (Colour{255, 150, 0, 0}))
        << "the start, the one entry, framed as the next pop";
}

// The panel at its fullest: a greedy search on the room's kind of grid, at the end with a path
// dearer than the cheapest, a long open list and the pointer on a cell. Its honest line and its
// line of where the path went wrong fit one row each, and both columns end above what lies
// under them.
TEST_F(ExplorerApp, AtItsFullestThePanelsColumnsEndAboveTheButtonsAndTheHelp) {
    explorer::GridSetup setup;
    for (std::int32_t y = 2; y < 17; ++y) {
        setup.at(12, y) = explorer::CellTerrain{1, 9.0f};
    }
    setup.startX = 2;
    setup.startY = 9;
    setup.goalX = 29;
    setup.goalY = 9;
    explorer::installDemoSetup(setup);
    TTF_Font* font = demoScreen->fonts[explorer::kPanelFontSlot];
    ASSERT_NE(font, nullptr);
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        for (const explorer::HeuristicRow& heuristic : explorer::kHeuristics) {
            explorerState.settings.heuristic = heuristic.heuristic;
            explorerState.settings.weight = 9.5f;
            explorer::runSearch(explorerState, kind.choice);
            explorer::PanelInput panel;
            panel.settings = explorerState.settings;
            panel.trace = &explorerState.trace;
            panel.step = static_cast<std::int32_t>(explorerState.trace.steps.size());
            panel.hoverX = 31;
            panel.hoverY = 19;
            panel.comparison = &explorerState.comparison;
            panel.cheapestCosts = explorerState.cheapest != nullptr
                                      ? &explorer::cheapestCostsOf(*explorerState.cheapest)
                                      : nullptr;
            panel.setup = &setup;
            panel.fileName = "a-grid-file-of-a-long-name.txt";
            panel.unsaved = true;
            const std::string where = std::string(kind.name) + " " + heuristic.name;
            for (const explorer::PanelLine& line : explorer::panelLines(panel)) {
                const bool ours =
                    line.text.rfind("May miss", 0) == 0 || line.text.rfind("Went wrong", 0) == 0;
                if (ours) {
                    EXPECT_EQ(explorer::panelRows(font, {line}), 1) << where << ": " << line.text;
                }
            }
            const int skip = TTF_FontLineSkip(font);
            EXPECT_LE(8 + skip * explorer::panelRows(font, explorer::panelLines(panel)),
                      explorer::firstColumnBottom())
                << where;
            const std::vector<explorer::PanelLine> help = explorer::panelHelpLines();
            for (std::int32_t step = 0; step <= panel.step; step += 7) {
                panel.step = step;
                EXPECT_LE(8 + skip * explorer::panelRows(font, explorer::sidePanelLines(panel)),
                          explorer::secondColumnBottom(font, help))
                    << where << " step " << step;
            }
            EXPECT_EQ(explorer::panelRows(font, help), static_cast<int>(help.size()));
        }
    }
}

TEST_F(ExplorerApp, EditingTheGridOrMovingAMarkerDropsTheTraceOfTheOldGrid) {
    load(kWorkedGrid, SearchChoice::AStar);
    // Painting ground of the weight it has already changes nothing.
    input.click(centre(1), centre(0));
    EXPECT_TRUE(explorerState.hasTrace);

    input.type('5');
    input.click(centre(1), centre(0));
    EXPECT_FALSE(explorerState.hasTrace);
    EXPECT_FLOAT_EQ(demoGrid.at(1, 0).terrainCost, 6.0f);
    EXPECT_EQ(demoGrid.at(3, 1).closed, 0) << "the marks of the old trace are gone";

    input.key(SDLK_RETURN, '\r');
    ASSERT_TRUE(explorerState.hasTrace);
    input.typeAt(centre(2), centre(1), 's');
    EXPECT_EQ(appState.startX, 2) << "s moves the start also while a path is shown";
    EXPECT_FALSE(explorerState.hasTrace);
}

TEST_F(ExplorerApp, WithoutAStartOrAGoalTheKeysSaySoAndRunNothing) {
    explorer::installDemoSetup(makeAsciiSetup({"S.."}));
    input.click(270, kButtonRowY);
    EXPECT_FALSE(explorerState.hasTrace);
    EXPECT_NE(explorerState.message.find("goal"), std::string::npos) << explorerState.message;
}

TEST_F(ExplorerApp, SaveWritesTheGridFileAndARefusedOpenKeepsTheGrid) {
    explorer::installDemoSetup(makeAsciiSetup(kWorkedGrid));
    const explorer::GridSetup before = explorer::captureDemoSetup();
    input.type('w');
    EXPECT_EQ(explorerState.message, "Saved grid.txt");
    explorer::GridSetup saved;
    std::string message;
    ASSERT_TRUE(explorer::loadGridFile("grid.txt", saved, message)) << message;
    EXPECT_TRUE(saved == before);

    ASSERT_TRUE(test_support::writeFileText("grid.txt", "start 0 0\n"));
    input.type('o');
    EXPECT_EQ(explorerState.message, "grid.txt:1:1: the file holds no rows of cells before this");
    EXPECT_TRUE(explorer::captureDemoSetup() == before);
    std::remove("grid.txt");
}

// A grid of 100 x 75 cells, opened from its file: it fits the area at 6 pixels a cell.
void openLargeGrid() {
    std::string text;
    for (int y = 0; y < 75; ++y) {
        text += std::string(100, '.') + "\n";
    }
    text += "start 0 0\ngoal 99 74\n";
    ASSERT_TRUE(test_support::writeFileText("big.txt", text));
    explorerState.gridPath = "big.txt";
    ASSERT_TRUE(explorer::openGrid(explorerState)) << explorerState.message;
    std::remove("big.txt");
    ASSERT_EQ(explorerState.view.zoom().pixels, 6);
}

// A grid of another size shows through the view: hover, wheel and s and g work through it, a
// stroke over its cells of 6 pixels paints nothing, and the search steps as on the demos' grid.
TEST_F(ExplorerApp, ALargeGridIsViewedZoomedAndSteppedButNotPainted) {
    ASSERT_NO_FATAL_FAILURE(openLargeGrid());
    ASSERT_TRUE(explorerState.largeGrid);

    input.moveTo(10 * 6 + 3, 5 * 6 + 3);
    input.idlePasses(1);
    EXPECT_EQ(explorerState.hoverX, 10);
    EXPECT_EQ(explorerState.hoverY, 5);

    const explorer::GridSetup before = explorer::currentSetup(explorerState);
    input.drag(30, 30, 200, 200, 5);
    EXPECT_TRUE(explorer::currentSetup(explorerState) == before) << "a large grid is not painted";

    input.moveTo(3 * 6 + 3, 4 * 6 + 3);
    input.type('s');
    EXPECT_EQ(explorerState.largeSetup.startX, 3);
    EXPECT_EQ(explorerState.largeSetup.startY, 4);

    input.press(SDL_BUTTON_WHEELUP);
    EXPECT_EQ(explorerState.view.zoom().pixels, 8);
    std::int32_t x = -1;
    std::int32_t y = -1;
    ASSERT_TRUE(explorerState.view.cellAt(3 * 6 + 3, 4 * 6 + 3, x, y));
    EXPECT_EQ(x, 3) << "the wheel zooms around the pointer";

    key(SDLK_RETURN);
    ASSERT_TRUE(explorerState.hasTrace) << explorerState.message;
    EXPECT_EQ(explorerState.trace.setup.width, 100);
    key(SDLK_HOME);
    key(SDLK_RIGHT);
    input.idlePasses(1);
    EXPECT_EQ(explorerState.step, 1);
    EXPECT_EQ(explorerState.shownStep, 1);
    EXPECT_TRUE(explorerState.shownState.at(3, 4).open);
}

// The weight and walkability of every cell, as the window holds it now.
std::vector<explorer::CellTerrain> heldCells() {
    return explorer::currentSetup(explorerState).cells;
}

// A stroke as fast as a swipe (one pointer position from its first cell to its last) paints
// every cell on the line between them, the first among them, through every view whose cells
// are 8 pixels or more; the start and goal are placed through the view too.
TEST_F(ExplorerApp, AFastStrokePaintsEveryCellOnItsLineAtEveryZoomFromEightPixels) {
    const struct {
        const char* what;
        bool large;   // the 100 x 75 grid, else the demos'
        int zoomIns;  // wheel steps in from where the grid opens
        int pixels;   // a cell then
        std::int32_t x0, y0, x1, y1;
    } cases[] = {
        {"the demos' picture", false, 0, 24, 1, 1, 29, 17},
        {"the demos' grid zoomed in", false, 2, 48, 14, 1, 1, 8},
        {"a large grid at 8 pixels", true, 1, 8, 2, 57, 90, 3},
        {"a large grid at 12 pixels", true, 2, 12, 60, 2, 0, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.large) {
            ASSERT_NO_FATAL_FAILURE(openLargeGrid());
        } else {
            explorer::installSetup(explorerState, explorer::GridSetup{});
        }
        input.moveTo(1, 1);
        for (int i = 0; i < c.zoomIns; ++i) {
            input.press(SDL_BUTTON_WHEELUP);
        }
        const explorer::GridView& view = explorerState.view;
        ASSERT_EQ(view.zoom().pixels, c.pixels);
        const auto at = [&view, &c](std::int32_t x, std::int32_t y) {
            return std::make_pair(static_cast<int>(view.cellLeft(x)) + 1,
                                  static_cast<int>(view.cellTop(y)) + c.pixels - 2);
        };
        input.type('5');
        const std::vector<explorer::CellTerrain> before = heldCells();
        const auto [px0, py0] = at(c.x0, c.y0);
        const auto [px1, py1] = at(c.x1, c.y1);
        input.drag(px0, py0, px1, py1, 1);

        std::vector<explorer::CellTerrain> expected = before;
        const std::int32_t width = explorer::currentSetup(explorerState).width;
        explorer::walkCellLine(c.x0, c.y0, c.x1, c.y1, [&](const explorer::CellLineStep& step) {
            expected[static_cast<std::size_t>(step.x + step.y * width)] =
                explorer::CellTerrain{1, 6.0f};
            return true;
        });
        EXPECT_TRUE(heldCells() == expected) << "the line's cells, and only they, are painted";
        ASSERT_TRUE(expected != before);

        // A press alone paints where it lands; the brush of walls paints walls.
        input.type('9');
        const auto [lx, ly] = at(c.x1, c.y0);
        input.moveTo(lx, ly);
        input.press();
        const explorer::GridSetup pressed = explorer::currentSetup(explorerState);
        EXPECT_EQ(pressed.at(c.x1, c.y0), (explorer::CellTerrain{0, 10.0f}));
        input.release();

        input.type('0');
        const auto [sx, sy] = at(c.x0 + 1, c.y0);
        input.typeAt(sx, sy, 's');
        const explorer::GridSetup placed = explorer::currentSetup(explorerState);
        EXPECT_EQ(placed.startX, c.x0 + 1);
        EXPECT_EQ(placed.startY, c.y0);
    }
}

// A grid opened while a stroke is held ends the stroke: nothing of the new grid is painted by
// it, least of all from a cell of the old grid that lies outside the new one.
TEST_F(ExplorerApp, AStrokeHeldWhileAnotherGridOpensEndsWithTheOldGrid) {
    ASSERT_NO_FATAL_FAILURE(openLargeGrid());
    input.moveTo(1, 1);
    input.press(SDL_BUTTON_WHEELUP);
    ASSERT_EQ(explorerState.view.zoom().pixels, 8);
    input.type('5');
    input.moveTo(90 * 8 + 4, 55 * 8 + 4);
    input.press();
    ASSERT_EQ(explorerState.largeSetup.at(90, 55).weight, 6.0f);
    explorer::installSetup(explorerState, explorer::GridSetup{});
    input.moveTo(3 * 24 + 12, 2 * 24 + 12);
    input.moveTo(20 * 24 + 12, 12 * 24 + 12);
    input.release();
    EXPECT_TRUE(explorer::captureDemoSetup() == explorer::GridSetup{});
}

// Where a cell is drawn under 8 pixels a press paints nothing and says why.
TEST_F(ExplorerApp, CellsUnderEightPixelsAreNotPaintedAndTheWindowSaysSo) {
    ASSERT_NO_FATAL_FAILURE(openLargeGrid());
    const explorer::GridSetup before = explorer::currentSetup(explorerState);
    input.drag(30, 30, 200, 200, 1);
    EXPECT_TRUE(explorer::currentSetup(explorerState) == before);
    EXPECT_EQ(explorerState.message,
              "Cells drawn under 8 pixels are not painted: zoom in (z) to paint");
}

TEST_F(ExplorerApp, ZoomKeysZoomAroundThePointerOverTheGridOrElseTheMiddle) {
    ASSERT_NO_FATAL_FAILURE(openLargeGrid());
    std::int32_t x = -1;
    std::int32_t y = -1;
    // Over the grid the cell under the pointer stays under it; held to the fitting zoom.
    input.moveTo(10 * 6 + 3, 5 * 6 + 3);
    for (const auto& [sym, pixels] :
         {std::pair{SDLK_z, 8}, std::pair{SDLK_z, 12}, std::pair{SDLK_x, 8}, std::pair{SDLK_x, 6},
          std::pair{SDLK_x, 6}}) {
        key(sym, static_cast<Uint16>(sym));
        EXPECT_EQ(explorerState.view.zoom().pixels, pixels) << SDL_GetKeyName(sym);
        ASSERT_TRUE(explorerState.view.cellAt(10 * 6 + 3, 5 * 6 + 3, x, y));
        EXPECT_EQ(x, 10) << SDL_GetKeyName(sym);
        EXPECT_EQ(y, 5) << SDL_GetKeyName(sym);
    }
    // Off the grid, around the middle of the area.
    input.moveTo(1000, 300);
    for (const auto& [sym, steps] :
         {std::pair{SDLK_z, 1}, std::pair{SDLK_z, 1}, std::pair{SDLK_x, -1}}) {
        explorer::GridView expected = explorerState.view;
        expected.zoomAround(explorer::kGridAreaWidth / 2, explorer::kGridAreaHeight / 2, steps);
        key(sym, static_cast<Uint16>(sym));
        EXPECT_EQ(explorerState.view.zoomIndex(), expected.zoomIndex()) << SDL_GetKeyName(sym);
        EXPECT_EQ(explorerState.view.left(), expected.left()) << SDL_GetKeyName(sym);
        EXPECT_EQ(explorerState.view.top(), expected.top()) << SDL_GetKeyName(sym);
    }
}

TEST_F(ExplorerApp, ShiftArrowsPanAQuarterOfTheAreaHeldToTheGridAndStepNothing) {
    ASSERT_NO_FATAL_FAILURE(openLargeGrid());
    input.moveTo(1, 1);
    key(SDLK_z, 'z');
    key(SDLK_z, 'z');
    ASSERT_EQ(explorerState.view.zoom().pixels, 12);  // 1200 x 900 pixels in 768 x 480
    ASSERT_EQ(explorerState.view.left(), 0);
    key(SDLK_RETURN);
    ASSERT_TRUE(explorerState.hasTrace) << explorerState.message;
    key(SDLK_HOME);
    const int pace = explorerState.paceIndex;
    struct Pan {
        SDLKey sym;
        std::int64_t left;
        std::int64_t top;
    };
    for (const Pan& pan :
         {Pan{SDLK_RIGHT, 192, 0}, Pan{SDLK_RIGHT, 384, 0}, Pan{SDLK_RIGHT, 432, 0},
          Pan{SDLK_LEFT, 240, 0}, Pan{SDLK_DOWN, 240, 120}, Pan{SDLK_DOWN, 240, 240},
          Pan{SDLK_DOWN, 240, 360}, Pan{SDLK_DOWN, 240, 420}, Pan{SDLK_UP, 240, 300},
          Pan{SDLK_LEFT, 48, 300}, Pan{SDLK_LEFT, 0, 300}}) {
        input.key(pan.sym, 0, KMOD_LSHIFT);
        EXPECT_EQ(explorerState.view.left(), pan.left) << SDL_GetKeyName(pan.sym);
        EXPECT_EQ(explorerState.view.top(), pan.top) << SDL_GetKeyName(pan.sym);
    }
    EXPECT_EQ(explorerState.step, 0) << "Shift with an arrow pans instead of stepping";
    EXPECT_EQ(explorerState.paceIndex, pace) << "Shift with an arrow pans instead of pacing";
}

TEST_F(ExplorerApp, TheRightButtonDraggedOverTheGridPansTheView) {
    ASSERT_NO_FATAL_FAILURE(openLargeGrid());
    input.moveTo(1, 1);
    key(SDLK_z, 'z');
    key(SDLK_z, 'z');
    ASSERT_EQ(explorerState.view.left(), 0);
    ASSERT_EQ(explorerState.view.top(), 0);

    input.moveTo(300, 300);
    input.press(SDL_BUTTON_RIGHT);
    input.moveBy(300, 300, -40, -50);
    EXPECT_EQ(explorerState.view.left(), 40);
    EXPECT_EQ(explorerState.view.top(), 50);
    input.moveBy(260, 250, 20, -10);
    EXPECT_EQ(explorerState.view.left(), 20);
    EXPECT_EQ(explorerState.view.top(), 60);
    input.release(SDL_BUTTON_RIGHT);
    input.moveBy(280, 240, -100, -100);
    EXPECT_EQ(explorerState.view.left(), 20) << "a move after the release pans nothing";
    EXPECT_EQ(explorerState.view.top(), 60);

    // Pressed outside the grid, or with the left button, a drag pans nothing.
    input.moveTo(1000, 300);
    input.press(SDL_BUTTON_RIGHT);
    input.moveBy(1000, 300, -700, 0);
    input.release(SDL_BUTTON_RIGHT);
    input.moveTo(300, 300);
    input.press();
    input.moveBy(300, 300, -100, -100);
    input.release();
    EXPECT_EQ(explorerState.view.left(), 20);
    EXPECT_EQ(explorerState.view.top(), 60);
}

// On the demos' grid the whole grid is always in view, so Shift with an arrow is the arrow.
TEST_F(ExplorerApp, WhereNothingPansShiftWithAnArrowStepsAndPacesAsTheArrowAlone) {
    load(kWorkedGrid, SearchChoice::DirectionSign);
    key(SDLK_HOME);
    const int pace = explorerState.paceIndex;
    struct Press {
        SDLKey sym;
        std::int32_t step;
        int pace;
    };
    for (const Press& press :
         {Press{SDLK_RIGHT, 1, pace}, Press{SDLK_RIGHT, 2, pace}, Press{SDLK_LEFT, 1, pace},
          Press{SDLK_UP, 1, pace + 1}, Press{SDLK_DOWN, 1, pace}}) {
        input.key(press.sym, 0, KMOD_LSHIFT);
        EXPECT_EQ(explorerState.step, press.step) << SDL_GetKeyName(press.sym);
        EXPECT_EQ(explorerState.paceIndex, press.pace) << SDL_GetKeyName(press.sym);
        EXPECT_TRUE(explorerState.view.isDemoView());
    }
    // The zoom keys leave the demos' picture as it is.
    key(SDLK_z, 'z');
    key(SDLK_x, 'x');
    EXPECT_TRUE(explorerState.view.isDemoView());
}

// A benchmark map or the stealth demo's map is opened, never written over.
TEST_F(ExplorerApp, SaveLeavesAMapItOpenedAsItIs) {
    const std::string map = "type octile\nheight 2\nwidth 40\nmap\n" + std::string(40, '.') + "\n" +
                            std::string(40, '.') + "\n";
    ASSERT_TRUE(test_support::writeFileText("m.map", map));
    explorerState.gridPath = "m.map";
    ASSERT_TRUE(explorer::openGrid(explorerState)) << explorerState.message;
    EXPECT_EQ(explorerState.settings.diagonals, search::DiagonalRule::BothOpen);
    EXPECT_FALSE(explorer::saveGrid(explorerState));
    EXPECT_EQ(explorerState.message,
              "m.map is a benchmark map; Save writes grid text only, so it stays as it is");
    const std::vector<std::uint8_t> bytes = test_support::readFileBytes("m.map");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), map);
    std::remove("m.map");
}

// The panel as the explorer's page receives it: the lines the window draws, with the parts of
// the picture they go with.
bool sameLines(const std::vector<explorer::PanelLine>& a,
               const std::vector<explorer::PanelLine>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].tone != b[i].tone || a[i].marked != b[i].marked ||
            a[i].indent != b[i].indent) {
            return false;
        }
    }
    return true;
}

TEST_F(ExplorerApp, OneSearchShowsTheGridsAreaAndTheWindowsOwnPanelLines) {
    load({"S..#", "...G"}, SearchChoice::AStar);
    const explorer::PanelPage page = explorer::currentPanelPage(explorerState);
    EXPECT_FALSE(page.sideBySide);
    ASSERT_EQ(page.regions.size(), 1u);
    EXPECT_EQ(page.regions[0].width, explorer::kGridAreaWidth);
    EXPECT_EQ(page.regions[0].height, explorer::kGridAreaHeight);
    const explorer::PanelColumns drawn = explorer::explorerPanelColumns(explorerState);
    EXPECT_TRUE(sameLines(page.columns.first, drawn.first));
    EXPECT_TRUE(sameLines(page.columns.second, drawn.second));
    EXPECT_TRUE(sameLines(page.columns.help, drawn.help));
    ASSERT_FALSE(page.columns.first.empty());
    EXPECT_TRUE(page.panes.empty());
}

TEST_F(ExplorerApp, SideBySideShowsEachSearchsPictureWithTheLinesUnderIt) {
    explorer::installDemoSetup(makeAsciiSetup({"S..#", "...G"}));
    input.type('v');
    input.idlePasses(1);
    ASSERT_TRUE(explorerState.comparing);
    const explorer::PanelPage page = explorer::currentPanelPage(explorerState);
    EXPECT_TRUE(page.sideBySide);
    ASSERT_EQ(page.regions.size(), explorerState.comparedTraces.size());
    ASSERT_EQ(page.panes.size(), page.regions.size());
    for (std::size_t i = 0; i < page.regions.size(); ++i) {
        EXPECT_EQ(page.regions[i].x, explorer::tileLeft(i));
        EXPECT_EQ(page.regions[i].y, 0);
        EXPECT_EQ(page.regions[i].width, explorer::kTileWidth);
        EXPECT_EQ(page.regions[i].height, explorer::kTileHeight);
        EXPECT_FALSE(page.panes[i].empty());
    }
    EXPECT_TRUE(page.columns.first.empty());
}

// The whole grid open, with a wall up column 27 from row 10 between the start and the goal.
std::vector<std::string> walledWholeGrid() {
    std::vector<std::string> rows(kGridHeight, std::string(kGridWidth, '.'));
    rows[2][1] = 'S';
    rows[17][30] = 'G';
    for (int y = 10; y < kGridHeight; ++y) {
        rows[static_cast<std::size_t>(y)][27] = '#';
    }
    return rows;
}

TEST_F(ExplorerApp, RReplansTheLpaKeysSearchAfterPaintingFromWhatItKnew) {
    key(SDLK_r, 'r');
    EXPECT_EQ(explorerState.message, "r replans a search of the lpa key: choose lpa with k first");

    const std::vector<std::string> rows = walledWholeGrid();
    explorerState.settings.replanning = true;
    load(rows, SearchChoice::AStar);
    ASSERT_TRUE(explorerState.hasTrace);
    EXPECT_FALSE(explorerState.trace.summary.replanned);
    key(SDLK_r, 'r');
    EXPECT_EQ(explorerState.message, "Nothing was painted since the last search");
    EXPECT_FALSE(explorerState.trace.summary.replanned) << "the search shown stays";
    // A wall painted where the path passed the old one.
    demoGrid.at(27, 9).walkable = 0;
    key(SDLK_r, 'r');
    ASSERT_TRUE(explorerState.hasTrace);
    const explorer::TraceSummary& again = explorerState.trace.summary;
    EXPECT_TRUE(again.replanned);
    EXPECT_EQ(explorerState.message, "1 cells changed since the last search");
    const explorer::TraceSummary& astar =
        explorerState.comparison[static_cast<std::size_t>(SearchChoice::AStar)];
    EXPECT_NEAR(again.exactPathCost, astar.exactPathCost, 1e-6);
    EXPECT_LT(again.reexpanded, astar.pops - astar.stale);
    EXPECT_EQ(explorerState.step, steps()) << "the replanning's end is shown";

    explorer::PanelInput panel;
    panel.trace = &explorerState.trace;
    panel.comparison = &explorerState.comparison;
    panel.step = explorerState.step;
    const std::vector<explorer::PanelLine> lines = explorer::sidePanelLines(panel);
    const std::string expected = "Re-expanded " + std::to_string(again.reexpanded) +
                                 "; fresh A* closes " + std::to_string(astar.pops - astar.stale);
    bool shown = false;
    for (const explorer::PanelLine& line : lines) {
        shown = shown || line.text == expected;
    }
    EXPECT_TRUE(shown) << expected;
}

}  // namespace

// Whether each cell's frame shows the replanning's outline: the middle of its left and right
// edges, clear of the coordinates' boxes in the top left corners.
std::vector<explorer::CellPosition> outlinedCells() {
    std::vector<explorer::CellPosition> cells;
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            const int middle = y * kCellSize + kCellSize / 2;
            if (colourAt(demoScreen->surface, x * kCellSize, middle) ==
                    explorer::kReplanChangedColour &&
                colourAt(demoScreen->surface, x * kCellSize + kCellSize - 1, middle) ==
                    explorer::kReplanChangedColour) {
                cells.push_back(explorer::CellPosition{x, y});
            }
        }
    }
    return cells;
}

TEST_F(ExplorerApp, AfterRTheCellsWhoseCostTheReplanningChangedAreOutlinedAndNoOthers) {
    const std::vector<std::string> rows = walledWholeGrid();
    explorerState.settings.replanning = true;
    load(rows, SearchChoice::AStar);
    input.moveTo(1000, 300);
    input.idlePasses(1);
    EXPECT_TRUE(outlinedCells().empty()) << "nothing is outlined before a replanning";

    // The path passed the wall's end at (27,9): walled, its cost and those beyond it change.
    demoGrid.at(27, 9).walkable = 0;
    key(SDLK_r, 'r');
    input.idlePasses(1);
    ASSERT_TRUE(explorerState.trace.summary.replanned);
    const std::vector<explorer::CellPosition>& changed = explorerState.replanChanged;
    ASSERT_FALSE(changed.empty());
    const auto has = [&](std::int32_t x, std::int32_t y) {
        return std::find(changed.begin(), changed.end(), explorer::CellPosition{x, y}) !=
               changed.end();
    };
    EXPECT_TRUE(has(27, 9)) << "the painted wall lost its cost";
    EXPECT_TRUE(has(30, 17)) << "the goal is reached another way";
    EXPECT_FALSE(has(1, 2)) << "the start's cost stays 0";
    EXPECT_EQ(outlinedCells(), changed);
    key(SDLK_HOME);
    input.idlePasses(1);
    EXPECT_EQ(outlinedCells(), changed) << "at every step of the replanning";

    explorer::runSearch(explorerState, SearchChoice::Dijkstra);
    input.idlePasses(1);
    EXPECT_TRUE(outlinedCells().empty()) << "another search has no outline";
}

TEST_F(ExplorerApp, TheLoopWaitsForTheNextStepWhilePlayingAndForInputOtherwise) {
    load(kWorkedGrid, SearchChoice::AStar);
    EXPECT_EQ(explorer::explorerWait(explorerState).kind, LoopWait::Kind::Input)
        << "drawn and shown";
    key(SDLK_HOME);
    const std::uint32_t pressed = SteppedClock::now;
    key(SDLK_SPACE);
    const LoopWait wait = explorer::explorerWait(explorerState);
    ASSERT_EQ(wait.kind, LoopWait::Kind::Ticks);
    EXPECT_EQ(wait.ticks - pressed, 100u) << "a step 100 ms after Space";
    SteppedClock::now = wait.ticks - 1;
    input.idlePasses(2);
    EXPECT_EQ(explorerState.step, 0) << "nothing before the tick count it waits for";
    SteppedClock::now = wait.ticks;
    input.idlePasses(1);
    EXPECT_EQ(explorerState.step, 1) << "the step at it";
    explorerState.redraw = true;
    EXPECT_EQ(explorer::explorerWait(explorerState).kind, LoopWait::Kind::NextPass)
        << "a drawing is due";
    key(SDLK_SPACE);
    EXPECT_EQ(explorer::explorerWait(explorerState).kind, LoopWait::Kind::Input) << "paused";
}

namespace {

// A square grid too large to search before the next frame: walls across it with a gap at
// alternate ends, the start at the top left and the goal at the bottom right.
explorer::GridSetup winding(std::int32_t side) {
    explorer::GridSetup setup(side, side);
    setup.startX = 0;
    setup.startY = 0;
    setup.goalX = side - 1;
    setup.goalY = side - 1;
    for (std::int32_t y = 40; y < side; y += 40) {
        for (std::int32_t x = 0; x < side - 10; ++x) {
            setup.at(x + (y % 80 == 0 ? 10 : 0), y).walkable = 0;
        }
    }
    return setup;
}

// A grid too large to compare before its trace is shown: the trace first, the window answering
// keys while the other keys' searches run, the notice only once half a second has gone by on
// the window's clock, and at the end the same comparison as one made all at once.
TEST_F(ExplorerApp, OnALargeGridTheTraceComesFirstAndTheComparisonWhenItIsMade) {
    const explorer::GridSetup setup = winding(300);
    ASSERT_GT(setup.cellCount(), explorer::kComparedAtOnceCells);
    explorer::installSetup(explorerState, setup);

    explorer::runSearch(explorerState, SearchChoice::AStar);
    explorer::waitForSearchBeside(explorerState);
    const std::uint32_t pressed = SteppedClock::now;
    ASSERT_TRUE(explorerState.hasTrace);
    ASSERT_TRUE(explorer::comparisonPending());
    EXPECT_EQ(explorer::comparisonNotice(pressed + explorer::kComparisonNoticeMs - 1), "");
    EXPECT_EQ(explorer::comparisonNotice(pressed + explorer::kComparisonNoticeMs),
              "Comparing the other keys on this grid...");

    key(SDLK_HOME);
    EXPECT_EQ(explorerState.step, 0) << "keys are taken while the comparison is made";

    explorer::waitForComparison(explorerState);
    EXPECT_FALSE(explorer::comparisonPending());
    EXPECT_EQ(explorer::comparisonNotice(pressed + 10000), "");
    const explorer::TracedComparison all =
        explorer::buildTraceAndComparison(setup, explorerState.settings);
    for (int k = 0; k < explorer::kSearchChoiceCount; ++k) {
        const explorer::TraceSummary& want = all.comparison[static_cast<std::size_t>(k)];
        const explorer::TraceSummary& got = explorerState.comparison[static_cast<std::size_t>(k)];
        const std::string name = explorer::kSearchKinds[k].name;
        EXPECT_EQ(got.pops, want.pops) << name;
        EXPECT_EQ(got.expanded, want.expanded) << name;
        EXPECT_EQ(got.exactPathCost, want.exactPathCost) << name;
        EXPECT_EQ(got.path, want.path) << name;
        EXPECT_EQ(got.firstCostlyClose, want.firstCostlyClose) << name;
    }

    // A trace dropped or run again stops the comparison of the one before.
    explorer::runSearch(explorerState, SearchChoice::Dijkstra);
    explorer::waitForSearchBeside(explorerState);
    ASSERT_TRUE(explorer::comparisonPending());
    explorer::runSearch(explorerState, SearchChoice::AStar);
    EXPECT_FALSE(explorer::comparisonPending());
    explorer::waitForSearchBeside(explorerState);
    explorer::dropTrace(explorerState);
    EXPECT_FALSE(explorer::comparisonPending());
    input.idlePasses(1);
}

void expectSameSteps(const explorer::Trace& got, const explorer::Trace& want) {
    ASSERT_EQ(got.steps.size(), want.steps.size());
    for (std::size_t i = 0; i < want.steps.size(); ++i) {
        const StepRecord a = got.steps[i].record;
        const StepRecord b = want.steps[i].record;
        const bool same =
            a.kind == b.kind && a.x == b.x && a.y == b.y && a.parentX == b.parentX &&
            a.parentY == b.parentY && got.steps[i].record.stale == want.steps[i].record.stale &&
            got.steps[i].g == want.steps[i].g && got.steps[i].key == want.steps[i].key;
        ASSERT_TRUE(same) << "step " << i;
    }
    EXPECT_EQ(got.summary.pops, want.summary.pops);
    EXPECT_EQ(got.summary.path, want.summary.path);
    EXPECT_EQ(got.summary.exactPathCost, want.summary.exactPathCost);
    EXPECT_EQ(got.summary.cheapestPath, want.summary.cheapestPath);
    EXPECT_EQ(got.summary.firstCostlyClose, want.summary.firstCostlyClose);
}

// The chosen search of a large grid is built on a thread: the trace shown before goes at once,
// the panel says it is searching once half a second has gone by on the window's clock and not
// before, the window answers meanwhile (a key asking for another search supersedes the one
// being made), and what is shown at the end is the trace built at once.
TEST_F(ExplorerApp, OnALargeGridTheSearchIsMadeBesideTheWindowWithANoticeAfterHalfASecond) {
    if (explorer::machineThreads() < 2) {
        GTEST_SKIP() << "a machine of one thread searches on the window's";
    }
    const explorer::GridSetup setup = winding(300);
    explorer::installSetup(explorerState, setup);
    explorer::runSearch(explorerState, SearchChoice::AStar);
    explorer::waitForSearchBeside(explorerState);
    ASSERT_TRUE(explorerState.hasTrace);

    const std::uint32_t pressed = SteppedClock::now;
    explorer::runSearch(explorerState, SearchChoice::Dijkstra);
    ASSERT_TRUE(explorer::searchBesidePending());
    EXPECT_FALSE(explorerState.hasTrace) << "the search shown before goes at once";
    EXPECT_EQ(explorerState.settings.choice, SearchChoice::Dijkstra);
    SteppedClock::now = pressed + explorer::kSearchNoticeMs - 1;
    EXPECT_FALSE(panelSays("Searching this grid..."));
    EXPECT_FALSE(panelSays("Choose a key to run the search")) << "one is being searched";
    explorerState.redraw = false;  // as the pass that draws it leaves it
    EXPECT_EQ(explorer::explorerWait(explorerState).kind, LoopWait::Kind::Ticks)
        << "the loop comes back to ask";
    SteppedClock::now = pressed + explorer::kSearchNoticeMs;
    EXPECT_TRUE(panelSays("Searching this grid..."));

    // Another key supersedes the search being made.
    explorer::runSearch(explorerState, SearchChoice::Distance);
    explorer::waitForSearchBeside(explorerState);
    EXPECT_FALSE(explorer::searchBesidePending());
    EXPECT_FALSE(panelSays("Searching this grid..."));
    ASSERT_TRUE(explorerState.hasTrace);
    EXPECT_EQ(explorerState.trace.settings.choice, SearchChoice::Distance);
    EXPECT_EQ(explorerState.step, steps()) << "shown at its end";
    expectSameSteps(explorerState.trace, explorer::buildTrace(setup, explorerState.settings));
    explorer::waitForComparison(explorerState);
    explorer::SearchSettings astar = explorerState.settings;
    astar.choice = SearchChoice::AStar;
    EXPECT_EQ(explorerState.comparison[static_cast<std::size_t>(SearchChoice::AStar)].pops,
              explorer::summariseSearch(setup, astar).pops)
        << "the comparison follows";
    input.idlePasses(1);
}

// Quitting while the search is being made ends the window at once; the search stops with it,
// and nothing it held is left behind.
TEST_F(ExplorerApp, QuittingWhileALargeGridIsSearchedEndsCleanly) {
    explorer::installSetup(explorerState, winding(1024));
    explorer::runSearch(explorerState, SearchChoice::Dijkstra);
    const bool beside = explorer::searchBesidePending();
    EXPECT_EQ(beside, explorer::machineThreads() > 1);
    pushKey(SDLK_ESCAPE, 27);
    EXPECT_FALSE(explorer::explorerPass(explorerState)) << "Escape quits at once";
    explorer::resetExplorerState(explorerState, "grid.txt");
    EXPECT_FALSE(explorer::searchBesidePending());
    EXPECT_FALSE(explorerState.hasTrace);
}

}  // namespace
