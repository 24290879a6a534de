// The stealth demo's loop driven as a person would, through SDL's event queue and pointer:
// start-up, keys, painting strokes, the walk's pace on a stepped clock, and quitting.
#include "stealth_game.h"

#include "child_process.h"
#include "file_bytes.h"
#include "full_redraw.h"
#include "grid.h"
#include "map_image.h"
#include "map_renderer.h"
#include "route_planner.h"
#include "scratch_dir.h"
#include "stealth_ascii_map.h"
#include "stealth_pixels.h"
#include "stealth_state.h"
#include "stepped_clock.h"
#include "terrain_colours.h"
#include "terrain_map.h"
#include "test_frame_driver.h"
#include "tick_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using CellPos = std::pair<std::int32_t, std::int32_t>;

using test_support::SteppedClock;

// Each action below is handled before the next is made, as a person's input is: the game
// reads the pointer from SDL's mouse state when it handles an event, not from the event.
const test_support::FrameDriver input = test_support::testFrameDriver(runStealthFrame);

// The pointer over the middle of a cell.
void pointAt(std::int32_t x, std::int32_t y) {
    // Cells are 8 pixels square, so an offset from 0 to 7 names the same cell. The two offsets
    // differ, and the largest cell (99, 74) gives pixel (795, 597), still inside the 800 by 600
    // window.
    input.moveTo(x * 8 + 3, y * 8 + 5);
}

void key(SDLKey sym, Uint16 unicode) {
    // Symbol and character are passed separately, so a test can pair them in ways a keyboard would
    // not, such as F1 with 'g'.
    input.key(sym, unicode);
}

void typeChar(char typed) {
    input.type(typed);
}

// The event's own coordinates are left 0: the game must read the pointer.
void press(Uint8 which = SDL_BUTTON_LEFT) {
    input.press(which);
}
void release(Uint8 which = SDL_BUTTON_LEFT) {
    input.release(which);
}

// Frames with no event: only the walk and the drawing.
void runIdleFrames(int count) {
    input.idlePasses(count);
}

std::vector<std::uint8_t> mapImage() {
    // Gives the map in the layout of the map file, 24 bytes a cell and row by row, so the result
    // can be compared directly with the bytes of a saved or hand-built file.
    return test_support::mapImageOf(terrainMap);
}

// The cells whose bytes differ from a blank map.
std::vector<CellPos> changedCells() {
    // Whole records are compared, so the marks that planning leaves in the cells count as changes
    // too; use paintedCells once a route has been planned. Index i becomes (i % 100, i / 100), for
    // example 2010 becomes (10, 20). The result is in row order, and expected lists must be
    // written in that order.
    const std::vector<std::uint8_t> now = mapImage();
    const std::vector<std::uint8_t> blank = test_support::blankMapImage();
    std::vector<CellPos> changed;
    for (std::int32_t i = 0; i < 7500; ++i) {
        if (std::memcmp(now.data() + i * 24, blank.data() + i * 24, 24) != 0) {
            changed.emplace_back(i % 100, i / 100);
        }
    }
    return changed;
}

// The cells whose walkable or terrainCost is no longer that of a blank map.
std::vector<CellPos> paintedCells() {
    // Looks only at the two fields that a stroke sets, so planning marks do not show here. A blank
    // cell has walkable 1 and cost 1.0, so ground painted at level 1.0 on a blank map is not
    // listed.
    std::vector<CellPos> painted;
    for (std::int32_t i = 0; i < 7500; ++i) {
        const Cell& cell = terrainMap.cells[i];
        if (cell.walkable != 1 || cell.terrainCost != 1.0f) {
            painted.emplace_back(i % 100, i / 100);
        }
    }
    return painted;
}

// Each test gets a started program and an empty scratch folder. The start-up sequence is a method
// of its own because several tests quit SDL and start again to make the program read a map file
// they have just written.
class StealthGame : public testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { SDL_Quit(); }

    // Each case of a table starts from the program's first state on a blank map, its window
    // and the test clock kept.
    static void restartGame() {
        // The map is blanked separately from the reset of the game's state. Setting tickSource
        // last makes sure the case runs on stepped time whatever the reset did to it;
        // SteppedClock::now itself keeps its value, so a case that depends on exact times sets it.
        resetStealthGame();
        blankCells(terrainMap, 0);
        tickSource = SteppedClock::read;
    }

    // Starts the program in the scratch folder, as main does, then swaps in the test clock.
    void start() {
        // The test clock goes in after start-up, so it is the one in force from here on. A failed
        // ASSERT leaves only this function: gtest skips the test body when that happens during
        // SetUp, but a test that calls start itself carries on.
        ASSERT_TRUE(startStealthGame());
        SteppedClock::install(1000);
        input.settle();
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the folder exists
    // for the whole life of the started program.
    test_support::ScratchDir dir;
};

TEST_F(StealthGame, StartUpOpensTheWindowAndStartsFromTheInitialState) {
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Stealth Game Demonstration");
    ASSERT_NE(videoSurface, nullptr);
    EXPECT_EQ(videoSurface, SDL_GetVideoSurface());
    EXPECT_EQ(videoSurface->w, 800);
    EXPECT_EQ(videoSurface->h, 600);
    // An argument of -1 asks for the setting without changing it. Translation must be on, because
    // SDL otherwise leaves the character of a key event at 0 and no key would act.
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    int delay = -1;
    int interval = -1;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_EQ(delay, 0) << "no key repeat";
    EXPECT_EQ(terrainPalette[1], terrain_colours::kLevel4);
    EXPECT_EQ(terrainPalette[6], kBlack);
    EXPECT_EQ(mapImage(), test_support::blankMapImage()) << "no map file: a blank map";
    // The pair (-1, -1) stands for "not placed"; the walk tests use the same value for an agent or
    // goal that was never set.
    EXPECT_EQ(CellPos(agentX, agentY), CellPos(-1, -1));
    EXPECT_EQ(CellPos(goalX, goalY), CellPos(-1, -1));
    EXPECT_EQ(brush, 1.0f);
    EXPECT_FALSE(editMode);
    EXPECT_FALSE(mouseHeld);
    EXPECT_FALSE(wallMode);
    EXPECT_FALSE(walking);
    EXPECT_EQ(lastStepTime, 0u);
    EXPECT_EQ(routeX.count, 0);
    EXPECT_EQ(routeY.count, 0);
}

TEST_F(StealthGame, StartUpLoadsTheMapFileOfTheWorkingDirectory) {
    std::vector<std::uint8_t> file = test_support::blankMapImage();
    // Cell (2, 1) a wall of level 24.
    file[(100 + 2) * 24 + 16] = 0;
    // Cell (2, 1) is record 102 and starts at byte 2448, so walkable is byte 2464 and the cost
    // fills bytes 2468 to 2471. Copying the float's own bytes gives the representation the loader
    // is expected to take.
    const float wall = 24.0f;
    std::memcpy(&file[(100 + 2) * 24 + 20], &wall, 4);
    test_support::writeFileBytes("map", file);
    // The fixture has already started the program without a map file. The file is read at
    // start-up, so the program must be shut down and started again to see it.
    SDL_Quit();
    start();
    EXPECT_EQ(mapImage(), file);
    runIdleFrames(1);
    EXPECT_TRUE(stealthCellIs(videoSurface, 2, 1, kBlack));
}

TEST(StealthGameStartUp, FailureNamesTheCauseInOneLine) {
    test_support::ScratchDir dir;
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    const bool started = startStealthGame();
    const std::string message = testing::internal::GetCapturedStderr();
    // Put back before any assertion, so a fatal failure below cannot leave the bad driver name in
    // force for the tests that follow.
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    SDL_Quit();
    EXPECT_FALSE(started);
    EXPECT_NE(message.find("cannot"), std::string::npos) << message;
    // Needed before the next check: for an empty message, find gives npos and size() - 1 wraps
    // round to the same value, so the comparison would pass with no message at all.
    ASSERT_FALSE(message.empty());
    // The first newline being the last character proves both that the line is ended and that there
    // is just one.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
}

TEST_F(StealthGame, KeysActByTheTypedCharacterOnly) {
    struct Case {
        std::string name;
        SDLKey sym;
        Uint16 unicode;
        // The digits 0 to 5 select 4 * (digit + 1), so '3' gives 16. The other rows expect 1.0,
        // the level that a restart leaves.
        float brush;
        bool editMode;
        CellPos agent;
        CellPos goal;
    };
    const CellPos none{-1, -1};
    const CellPos pointer{12, 34};
    const std::vector<Case> cases = {
        {"0", SDLK_0, '0', 4.0f, false, none, none},
        {"1", SDLK_1, '1', 8.0f, false, none, none},
        {"2", SDLK_2, '2', 12.0f, false, none, none},
        {"3", SDLK_3, '3', 16.0f, false, none, none},
        {"4", SDLK_4, '4', 20.0f, false, none, none},
        {"5", SDLK_5, '5', 24.0f, false, none, none},
        {"6 selects no level", SDLK_6, '6', 1.0f, false, none, none},
        {"9 selects no level", SDLK_9, '9', 1.0f, false, none, none},
        {"shifted 0", SDLK_0, ')', 1.0f, false, none, none},
        {"d", SDLK_d, 'd', 1.0f, true, none, none},
        {"s", SDLK_s, 's', 1.0f, false, pointer, none},
        {"g", SDLK_g, 'g', 1.0f, false, none, pointer},
        {"D", SDLK_d, 'D', 1.0f, false, none, none},
        {"S", SDLK_s, 'S', 1.0f, false, none, none},
        {"G", SDLK_g, 'G', 1.0f, false, none, none},
        {"the symbol without a character", SDLK_s, 0, 1.0f, false, none, none},
        {"a character on another symbol", SDLK_F1, 'g', 1.0f, false, none, pointer},
    };
    for (const Case& c : cases) {
        restartGame();
        // The pointer must be in place before the key, since s and g take their cell from where it
        // is when the key is handled.
        pointAt(pointer.first, pointer.second);
        key(c.sym, c.unicode);
        EXPECT_EQ(brush, c.brush) << c.name;
        EXPECT_EQ(editMode, c.editMode) << c.name;
        EXPECT_EQ(CellPos(agentX, agentY), c.agent) << c.name;
        EXPECT_EQ(CellPos(goalX, goalY), c.goal) << c.name;
        EXPECT_FALSE(walking) << c.name;
        EXPECT_EQ(mapImage(), test_support::blankMapImage()) << c.name << ": keys paint nothing";
    }
}

TEST_F(StealthGame, DToggles) {
    std::vector<bool> modes;
    for (int i = 0; i < 3; ++i) {
        typeChar('d');
        modes.push_back(editMode);
    }
    EXPECT_EQ(modes, (std::vector<bool>{true, false, true}));
}

// In edit mode a motion paints while the button is down, and the release paints the cell under the
// pointer. With no motion between them, the release alone accounts for the single cell. Level 8 is
// ground, so walkable stays 1 and only the cost changes.
TEST_F(StealthGame, ClickWithoutMotionInEditModePaintsOneCellOnTheRelease) {
    typeChar('1');
    typeChar('d');
    pointAt(10, 20);
    press();
    EXPECT_TRUE(mouseHeld);
    EXPECT_TRUE(changedCells().empty()) << "the press paints nothing";
    release();
    EXPECT_FALSE(mouseHeld);
    EXPECT_EQ(changedCells(), std::vector<CellPos>({{10, 20}}));
    EXPECT_EQ(terrainMap.at(10, 20).walkable, 1);
    EXPECT_EQ(terrainMap.at(10, 20).terrainCost, 8.0f);
    EXPECT_TRUE(stealthCellIs(videoSurface, 10, 20, (Colour{33, 155, 44, 0})));
}

TEST_F(StealthGame, StrokeKeepsTheWallModeOfItsPress) {
    // "5", press, "0" during the drag: walls of level 4, drawn in level 4's colour.
    typeChar('d');
    // Wall or ground is settled at the press, from the brush of that moment (24, a wall), while
    // the cost is taken from the brush when a cell is painted (4 by then). Cell (5, 5) is missing
    // from the result because the press paints nothing and the first motion already lands on (6,
    // 5).
    typeChar('5');
    pointAt(5, 5);
    press();
    typeChar('0');
    pointAt(6, 5);
    pointAt(7, 6);
    release();
    EXPECT_EQ(changedCells(), std::vector<CellPos>({{6, 5}, {7, 6}}));
    for (const CellPos& cell : {CellPos{6, 5}, CellPos{7, 6}}) {
        EXPECT_EQ(terrainMap.at(cell.first, cell.second).walkable, 0);
        EXPECT_EQ(terrainMap.at(cell.first, cell.second).terrainCost, 4.0f);
        EXPECT_TRUE(stealthCellIs(videoSurface, cell.first, cell.second, terrain_colours::kLevel4));
    }
    // The next press decides afresh: level 4 paints ground.
    press();
    release();
    EXPECT_EQ(terrainMap.at(7, 6).walkable, 1);
}

// The held button is tracked outside edit mode as well, so switching the mode on in mid-drag makes
// the next motion paint. There is no release here, which shows that both cells come from motion
// alone, and (20, 20) stays blank because the pointer left it.
TEST_F(StealthGame, PressOutsideEditModeThenDThenDragPaints) {
    typeChar('2');
    pointAt(20, 20);
    press();
    typeChar('d');
    pointAt(21, 20);
    pointAt(22, 21);
    EXPECT_EQ(changedCells(), std::vector<CellPos>({{21, 20}, {22, 21}}));
    EXPECT_EQ(terrainMap.at(22, 21).terrainCost, 12.0f);
}

TEST_F(StealthGame, StrokesPaintOnlyInEditModeWithTheButtonHeld) {
    struct Case {
        std::string name;
        bool editMode;
        bool pressFirst;
        bool release;
        std::vector<CellPos> painted;
    };
    const std::vector<Case> cases = {
        {"edit mode, no button: motion paints nothing", true, false, false, {}},
        {"button held, no edit mode: nothing", false, true, true, {}},
        {"edit mode, held: motion and release paint", true, true, true, {{31, 40}, {32, 40}}},
    };
    for (const Case& c : cases) {
        restartGame();
        // Brush and mode are set directly, so each row depends on its own flags and not on how the
        // keys work.
        brush = 16.0f;
        editMode = c.editMode;
        pointAt(30, 40);
        if (c.pressFirst) {
            press();
        }
        pointAt(31, 40);
        pointAt(32, 40);
        if (c.release) {
            release();
        }
        EXPECT_EQ(changedCells(), c.painted) << c.name;
        // Only rows that release are held to this: after the release the button must count as up,
        // in or out of edit mode.
        EXPECT_FALSE(mouseHeld && c.release) << c.name;
    }
}

// SDL 1.2 reports a wheel turn as a press and release of a button of its own. These take the same
// path as the left button, so the release paints the cell without any drag.
TEST_F(StealthGame, WheelTurnsPaintTheCellUnderThePointerInEditMode) {
    typeChar('3');
    typeChar('d');
    pointAt(50, 60);
    press(SDL_BUTTON_WHEELUP);
    release(SDL_BUTTON_WHEELUP);
    EXPECT_EQ(changedCells(), std::vector<CellPos>({{50, 60}}));
    EXPECT_EQ(terrainMap.at(50, 60).terrainCost, 16.0f);
}

TEST_F(StealthGame, PaintingBeforeAnyDigitGivesGroundOfLevelOneDrawnBlack) {
    typeChar('d');
    pointAt(0, 74);
    press();
    pointAt(99, 0);
    release();
    EXPECT_EQ(terrainMap.at(99, 0).walkable, 1);
    EXPECT_EQ(terrainMap.at(99, 0).terrainCost, 1.0f);
    EXPECT_TRUE(stealthCellIs(videoSurface, 99, 0, kBlack));
}

TEST_F(StealthGame, SAndGPlaceOnAnyCellAndMarkersShow) {
    // The one-character row makes (0, 0) a wall and leaves the rest ground. The goal goes there in
    // edit mode and the agent elsewhere outside it, so neither the terrain nor the mode may stop a
    // placement, and the marker must be drawn over the wall.
    layStealthMap(terrainMap, {"#"}, '.');
    typeChar('d');
    pointAt(0, 0);
    typeChar('g');
    typeChar('d');
    pointAt(40, 30);
    typeChar('s');
    EXPECT_EQ(CellPos(goalX, goalY), CellPos(0, 0)) << "on a wall, in edit mode";
    EXPECT_EQ(CellPos(agentX, agentY), CellPos(40, 30));
    EXPECT_TRUE(stealthCellIs(videoSurface, 0, 0, kBlue));
    EXPECT_TRUE(stealthCellIs(videoSurface, 40, 30, kRed));
}

// Kept at namespace scope so that fakePointer, which takes no context, can report whatever
// position the running case has chosen.
int fakePointerX = 0;
int fakePointerY = 0;
void fakePointer(int& x, int& y) {
    x = fakePointerX;
    y = fakePointerY;
}

TEST_F(StealthGame, PointerOffTheWindowNamesNoCell) {
    // While a drag holds the mouse, SDL reports the pointer past the window's edges, x = 800
    // and y = 600 included; division by 8 would name column 100 or row 75, off the map.
    struct Case {
        int x;
        int y;
    };
    // The negative positions need their own rows: integer division rounds towards zero, so -1 / 8
    // is 0 and would name a valid column or row. A check of the divided result alone would let
    // them through.
    const Case cases[] = {{800, 600}, {800, 20}, {20, 600}, {-1, 10}, {10, -1}, {5000, 5000}};
    for (const Case& c : cases) {
        restartGame();
        stealthPointer = fakePointer;
        // Pixel (400, 300) is cell (50, 37), as 300 / 8 rounds down from 37.5. Agent and goal both
        // go there while the pointer is still on the map, which gives the later checks a known
        // cell that must not change.
        fakePointerX = 400;
        fakePointerY = 300;
        typeChar('d');
        typeChar('2');
        typeChar('s');
        typeChar('g');
        // The button goes down and the walk starts before the pointer leaves, so the motion, the
        // release, s and g that follow all have something they could wrongly alter. The route is
        // empty, but the clock stands still, so no step falls due and only an accepted s could end
        // the walk.
        press();
        typeChar(' ');
        fakePointerX = c.x;
        fakePointerY = c.y;
        SDL_WarpMouse(10, 10);  // a motion event; the position comes from fakePointer
        input.settle();
        release();
        typeChar('s');
        typeChar('g');
        // The space key has planned a route by now, so the check must be one that ignores planning
        // marks.
        EXPECT_EQ(paintedCells(), std::vector<CellPos>({})) << c.x << "," << c.y;
        EXPECT_EQ(CellPos(agentX, agentY), CellPos(50, 37)) << c.x << "," << c.y;
        EXPECT_EQ(CellPos(goalX, goalY), CellPos(50, 37)) << c.x << "," << c.y;
        EXPECT_TRUE(walking) << c.x << "," << c.y << ": s and g off the window stop nothing";
        EXPECT_FALSE(mouseHeld);
    }
    // The last pixel of the window is the last cell of the map.
    stealthPointer = fakePointer;
    fakePointerX = 799;
    fakePointerY = 599;
    // Starting from -1 shows that the values below were written by the call: 799 / 8 is 99 and 599
    // / 8 is 74.
    std::int32_t x = -1;
    std::int32_t y = -1;
    EXPECT_TRUE(pointerCell(x, y));
    EXPECT_EQ(CellPos(x, y), CellPos(99, 74));
}

class StealthWalk : public StealthGame {
protected:
    // Plain ground; agent and goal placed with the pointer.
    void place(CellPos agent, CellPos goal) {
        // Only places the two; nothing is planned until space is pressed. Both cells must be on
        // the map, because a pointer off the window names no cell and the key would then do
        // nothing.
        pointAt(agent.first, agent.second);
        typeChar('s');
        pointAt(goal.first, goal.second);
        typeChar('g');
    }
    void space() { key(SDLK_SPACE, ' '); }
    CellPos agent() const { return {agentX, agentY}; }
};

TEST_F(StealthWalk, AgentMovesOneCellPerStepIntervalHoweverFastTheLoopRuns) {
    place({10, 10}, {13, 10});
    // Set before space, because the time of that key press is what the first step is counted from.
    // The route holds (11, 10), (12, 10) and (13, 10): the agent's own cell is not part of it,
    // hence a count of 3.
    SteppedClock::now = 5000;
    space();
    EXPECT_TRUE(walking);
    EXPECT_EQ(lastStepTime, 5000u);
    EXPECT_EQ(routeX.count, 3);

    // Each row sets the clock, then gives the state expected after many passes. Rows come in pairs
    // around a due time, such as 5499 and 5500. The last cell is reached at 6720, yet walking ends
    // only at 7220, when the next step falls due and finds the route empty.
    struct Step {
        std::uint32_t now;
        CellPos agent;
        bool walking;
    };
    // No pass runs between 6400 and 6720, so that step comes late: the next one is due
    // 500 ms after it, not at 7000.
    const Step steps[] = {
        {5001, {10, 10}, true},  {5499, {10, 10}, true},  {5500, {11, 10}, true},
        {5999, {11, 10}, true},  {6000, {12, 10}, true},  {6400, {12, 10}, true},
        {6720, {13, 10}, true},  {7000, {13, 10}, true},  {7219, {13, 10}, true},
        {7220, {13, 10}, false}, {9000, {13, 10}, false},
    };
    for (const Step& step : steps) {
        SteppedClock::now = step.now;
        // Many passes at the same time move the agent at most once.
        runIdleFrames(25);
        EXPECT_EQ(agent(), step.agent) << "at " << step.now;
        EXPECT_EQ(walking, step.walking) << "at " << step.now;
        EXPECT_TRUE(stealthCellIs(videoSurface, step.agent.first, step.agent.second, kRed))
            << "at " << step.now;
    }
}

TEST_F(StealthWalk, PaceSurvivesTheTickCounterWrappingRound) {
    place({10, 10}, {12, 10});
    // The counter passes zero 256 ms after this value. 0xF3 is 243, so 256 + 243 = 499 ms have
    // gone by, and 0xF4 makes it 500. Unsigned subtraction gives these figures across the wrap,
    // whereas comparing the clock with a stored due time would not.
    SteppedClock::now = 0xFFFFFF00u;
    space();
    SteppedClock::now = 0x000000F3u;  // 499 ms later
    runIdleFrames(3);
    EXPECT_EQ(agent(), CellPos(10, 10));
    SteppedClock::now = 0x000000F4u;  // 500 ms later
    runIdleFrames(3);
    EXPECT_EQ(agent(), CellPos(11, 10));
}

TEST_F(StealthWalk, RoutesThatCannotBeWalkedStopAtTheNextStepTime) {
    struct Case {
        std::string name;
        CellPos agent;  // {-1, -1}: never placed
        CellPos goal;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"agent on the goal", {4, 4}, {4, 4}, {}},
        {"agent not placed", {-1, -1}, {4, 4}, {}},
        {"no goal", {4, 4}, {-1, -1}, {}},
        {"walled-off goal", {0, 0}, {2, 0}, {".#.", "##."}},
    };
    for (const Case& c : cases) {
        // In the walled-off case the agent at (0, 0) has walls at (1, 0), (0, 1) and (1, 1). The
        // diagonal must be closed too, since routes may step diagonally.
        restartGame();
        layStealthMap(terrainMap, c.rows, '.');
        if (c.agent.first >= 0) {
            pointAt(c.agent.first, c.agent.second);
            typeChar('s');
        }
        if (c.goal.first >= 0) {
            pointAt(c.goal.first, c.goal.second);
            typeChar('g');
        }
        SteppedClock::now = 2000;
        space();
        // Space starts the walk even when planning finds nothing. The empty route is noticed when
        // the first step falls due, 500 ms after the key, so the walk is still on at 2499 and off
        // at 2500.
        EXPECT_TRUE(walking) << c.name;
        EXPECT_EQ(routeX.count, 0) << c.name;
        SteppedClock::now = 2499;
        runIdleFrames(2);
        EXPECT_TRUE(walking) << c.name;
        SteppedClock::now = 2500;
        runIdleFrames(2);
        EXPECT_FALSE(walking) << c.name;
        EXPECT_EQ(agent(), c.agent) << c.name;
    }
}

TEST_F(StealthWalk, SStopsTheWalkAndSpacePlansAfreshFromThere) {
    place({10, 10}, {20, 10});
    space();
    // One interval and one pass make exactly one step. Two of them leave 8 of the route's 10
    // cells.
    SteppedClock::now += 500;
    runIdleFrames(1);
    SteppedClock::now += 500;
    runIdleFrames(1);
    EXPECT_EQ(agent(), CellPos(12, 10));
    pointAt(15, 15);
    typeChar('s');
    EXPECT_FALSE(walking);
    EXPECT_EQ(agent(), CellPos(15, 15));
    EXPECT_EQ(routeX.count, 8) << "s leaves the route lists as they are";
    // Ten intervals' worth of time: were the old route still being walked, its next cell (13, 10)
    // would show up here.
    SteppedClock::now += 5000;
    runIdleFrames(2);
    EXPECT_EQ(agent(), CellPos(15, 15)) << "no longer walking";

    // The goal is still (20, 10), five columns right and five rows up from (15, 15), so the
    // shortest route is purely diagonal and begins at (16, 14). The leftover route would have led
    // to (13, 10) instead.
    space();
    SteppedClock::now += 500;
    runIdleFrames(1);
    EXPECT_EQ(agent(), CellPos(16, 14)) << "the new route starts beside (15, 15)";
}

TEST_F(StealthWalk, SpaceDuringAWalkPlansFromTheCellReached) {
    place({10, 10}, {20, 10});
    space();
    for (int i = 0; i < 3; ++i) {
        SteppedClock::now += 500;
        runIdleFrames(1);
    }
    EXPECT_EQ(agent(), CellPos(13, 10));
    pointAt(13, 20);
    typeChar('g');
    space();
    EXPECT_EQ(routeX.count, 10);
    // The tails of the two lists together hold the next cell to walk. The count alone would not
    // prove where planning began, as a route from (10, 10) to (13, 20) can also have 10 cells; a
    // first step at (13, 11) is possible only from the cell reached.
    EXPECT_EQ(CellPos(routeX.tail->value, routeY.tail->value), CellPos(13, 11));
}

TEST_F(StealthWalk, PaintingAfterPlanningDoesNotChangeTheRouteBeingWalked) {
    place({10, 10}, {13, 10});
    space();
    typeChar('5');
    typeChar('d');
    pointAt(12, 10);
    press();
    release();
    // Fatal, because without the wall in place the walk below would prove nothing.
    ASSERT_EQ(terrainMap.at(12, 10).walkable, 0);
    // The cells were fixed in the route lists when space was pressed and are followed without
    // looking at the map again, so three steps still reach the goal.
    for (int i = 0; i < 3; ++i) {
        SteppedClock::now += 500;
        runIdleFrames(1);
    }
    EXPECT_EQ(agent(), CellPos(13, 10)) << "walked through the new wall at (12, 10)";
}

TEST_F(StealthGame, QuitEventEndsThePassAtOnce) {
    pointAt(10, 10);
    typeChar('s');
    pointAt(12, 10);
    typeChar('g');
    key(SDLK_SPACE, ' ');
    // A step is now due and the surface is about to be filled white, so a pass that ran on after
    // the quit would give itself away by a moved agent or by colours drawn over the white.
    SteppedClock::now += 500;
    SDL_FillRect(videoSurface, nullptr, SDL_MapRGB(videoSurface->format, 255, 255, 255));
    pushQuit();
    EXPECT_FALSE(runStealthFrame());
    EXPECT_EQ(CellPos(agentX, agentY), CellPos(10, 10)) << "no walk step after the quit";
    EXPECT_EQ(colourAt(videoSurface, 0, 0), kWhite) << "no drawing after the quit";
}

TEST_F(StealthGame, EveryWaitingEventIsHandledInOnePassAndEscapeEndsItAfterThem) {
    // A flood of moves, as a fast mouse makes, does not hold back the keys behind it.
    pushPointerFlood();
    // The push helpers only queue an event, unlike the input driver, which has each one handled
    // before the next. That is how several events come to wait for the same pass.
    pushKey(SDLK_2, '2');
    ASSERT_TRUE(runStealthFrame());
    EXPECT_EQ(brush, 12.0f);
    EXPECT_FALSE(test_support::eventsWaiting());

    // Escape's quit joins the queue behind the d, which is handled first; then the quit ends
    // the pass.
    pushKey(SDLK_ESCAPE, 27);
    pushKey(SDLK_d, 'd');
    EXPECT_FALSE(runStealthFrame());
    EXPECT_TRUE(editMode);
}

// Paints three strokes, plans a route and ends with the given way out; gives the saved file.
std::vector<std::uint8_t> paintPlanAndQuit(bool escape) {
    // Expects a freshly started program: d toggles, so edit mode must be off on entry or the
    // strokes would paint nothing.
    typeChar('d');
    // Before any digit key: level 1.0 ground.
    pointAt(1, 1);
    press();
    release();
    typeChar('0');
    pointAt(2, 1);
    press();
    release();
    typeChar('5');
    pointAt(3, 1);
    press();
    release();
    pointAt(0, 0);
    typeChar('s');
    pointAt(6, 3);
    typeChar('g');
    // Queued and not typed, so that planning and the way out are both handled inside
    // runStealthLoop. The clock does not move, so the agent takes no step and the two ways out can
    // be compared byte for byte.
    pushKey(SDLK_SPACE, ' ');
    if (escape) {
        pushKey(SDLK_ESCAPE, 27);
    } else {
        pushQuit();
    }
    runStealthLoop();
    return test_support::readFileBytes("map");
}

TEST_F(StealthGame, EscapeSavesTheMapExactlyAsClosingTheWindowDoes) {
    const std::vector<std::uint8_t> closed = paintPlanAndQuit(false);
    ASSERT_EQ(closed.size(), kMapFileBytes);
    EXPECT_EQ(closed, mapImage());

    SDL_Quit();
    // The first run's file must go before the restart, or the second run would load the painted
    // map and its planning marks instead of starting from a blank one.
    std::remove("map");
    start();
    const std::vector<std::uint8_t> escaped = paintPlanAndQuit(true);
    EXPECT_EQ(escaped, closed);

    // The painted cells' stored bytes: walkable at 16, terrainCost at 20..23.
    struct Stored {
        CellPos cell;
        std::vector<std::uint8_t> walkableAndCost;
    };
    const Stored stored[] = {
        {{1, 1}, {0x01, 0x00, 0x00, 0x80, 0x3F}},  // level 1.0
        {{2, 1}, {0x01, 0x00, 0x00, 0x80, 0x40}},  // level 4
        {{3, 1}, {0x00, 0x00, 0x00, 0xC0, 0x41}},  // wall, level 24
    };
    for (const Stored& s : stored) {
        // Record 103 for cell (3, 1), for example, starts at byte 2472. The costs are
        // little-endian floats: 00 00 C0 41 reads as 0x41C00000, which is 24.0. Bytes 17 to 19 are
        // passed over.
        const std::size_t at = static_cast<std::size_t>(s.cell.second * 100 + s.cell.first) * 24;
        EXPECT_EQ(std::vector<std::uint8_t>({escaped[at + 16], escaped[at + 20], escaped[at + 21],
                                             escaped[at + 22], escaped[at + 23]}),
                  s.walkableAndCost)
            << s.cell.first << "," << s.cell.second;
    }
    // The planning's marks are saved too: the goal is closed, the start has no parent.
    EXPECT_EQ(escaped[(3 * 100 + 6) * 24], 1);
    // The start is cell (0, 0), so its record is the first in the file. Eight bytes of 0xFF are
    // the two's complement pattern of -1.
    EXPECT_EQ(std::vector<std::uint8_t>(escaped.begin() + 8, escaped.begin() + 16),
              std::vector<std::uint8_t>(8, 0xFF));
}

TEST_F(StealthGame, HostileMapFileIsDrawnPlannedAndWalkedWithoutHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Covers values that are not finite, negative or zero, one above the highest level a key
    // selects (24), and 1e38, of which four already add up past the range of a float. The last two
    // are ordinary levels.
    const float costs[] = {nan, inf, -inf, -4.0f, -100.0f, 28.0f, 1e38f, 0.0f, 1.0f, 8.0f};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        // The standard fixes the generator's sequence for a given seed, so the seed number in a
        // failure message is enough to get the same file bytes again.
        std::mt19937 random(seed);
        std::vector<std::uint8_t> file(kMapFileBytes);
        for (std::uint8_t& byte : file) {
            byte = static_cast<std::uint8_t>(random());
        }
        for (std::size_t i = 0; i < 7500; ++i) {
            const std::uint32_t kind = random() % 6;
            // Four kinds in six are walkable, which leaves enough open ground for routes to exist.
            // The value 2 tries a byte that is neither of the usual 0 and 1.
            file[i * 24 + 16] = static_cast<std::uint8_t>(kind < 4 ? 1 : kind == 4 ? 2 : 0);
            // About half the cells get a listed cost; the others keep four random bytes, whatever
            // float those make.
            if (random() % 2 == 0) {
                std::memcpy(&file[i * 24 + 20], &costs[random() % std::size(costs)], 4);
            }
        }
        // The last seed's file ends in the middle of a record.
        if (seed == 4) {
            // That is 30 full rows and 13 bytes of the next record, 72013 bytes in all.
            file.resize(100 * 24 * 30 + 13);
        }
        test_support::writeFileBytes("map", file);
        SDL_Quit();
        start();
        pointAt(static_cast<std::int32_t>(random() % 100),
                static_cast<std::int32_t>(random() % 75));
        typeChar('s');
        pointAt(static_cast<std::int32_t>(random() % 100),
                static_cast<std::int32_t>(random() % 75));
        typeChar('g');
        key(SDLK_SPACE, ' ');
        // A route has at most 7499 cells; walk it without drawing every step.
        const std::int32_t length = routeX.count;
        EXPECT_LT(length, 7500) << "seed " << seed;
        // One call more than the route has cells, because the last cell is reached by call number
        // length and the following one finds the route empty and ends the walk. The bound also
        // ends the loop if walking never clears.
        for (int i = 0; i <= length && walking; ++i) {
            SteppedClock::now += 500;
            advanceWalk();
        }
        runIdleFrames(2);
        EXPECT_FALSE(walking) << "seed " << seed;
        EXPECT_TRUE(terrainMap.contains(agentX, agentY)) << "seed " << seed;
        pushKey(SDLK_ESCAPE, 27);
        runStealthLoop();
        // What only the file gives meaning to comes back unchanged: open, the reserved bytes,
        // walkable and terrainCost.
        const std::vector<std::uint8_t> saved = test_support::readFileBytes("map");
        // A full-sized file is expected even after the short one was loaded.
        ASSERT_EQ(saved.size(), kMapFileBytes) << "seed " << seed;
        // Rounds down, so the short file counts 3000 whole records and its broken last one is not
        // compared.
        const std::size_t whole = file.size() / 24;
        for (std::size_t i = 0; i < whole; ++i) {
            const std::size_t at = i * 24;
            // Offset 0 and offsets 4 to 15 are left out. They include the closed flag at 0 and the
            // parent at 8 to 15, which planning writes.
            const std::size_t kept[] = {1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23};
            for (std::size_t offset : kept) {
                ASSERT_EQ(saved[at + offset], file[at + offset])
                    << "seed " << seed << ", record " << i << ", byte " << offset;
            }
        }
    }
}

TEST_F(StealthGame, TheLoopEndsWithStatusOneWhenTheMapCannotBeSaved) {
    struct Case {
        std::string name;
        bool linkIntoNoFolder;  // "map" names a file in a folder that does not exist
        int status;
    };
    const Case cases[] = {{"a saved map", false, 0}, {"a map that cannot be saved", true, 1}};
    for (const Case& c : cases) {
        // For a symbolic link this removes the link itself, so each case begins with no entry
        // named "map".
        std::remove("map");
        if (c.linkIntoNoFolder) {
            // A link to a path in an absent folder can be neither read nor created through, so
            // start-up finds no map and the save fails. Unlike a read-only file, this also works
            // when the tests run as root.
            ASSERT_EQ(symlink("missing/map", "map"), 0);
        }
        SDL_Quit();
        start();
        pushQuit();
        // Capture begins after start-up, so what is checked is the output of the loop and its save
        // alone.
        testing::internal::CaptureStderr();
        const int status = runStealthLoop();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(said, "") << c.name;
            EXPECT_EQ(test_support::readFileBytes("map"), mapImage()) << c.name;
        } else {
            EXPECT_NE(said.find("cannot save 'map'"), std::string::npos) << c.name << ": " << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": one line: " << said;
        }
    }
}

// As the display going away ends the program: Xlib calls exit(1) from inside a pass.
TEST(StealthGameExit, AnExitBeforeTheLoopFinishesSavesTheMapAndAFinishedLoopIsNotSavedAgain) {
    struct Case {
        std::string name;
        bool finishFirst;
        std::vector<CellPos> saved;  // the painted cells the file holds afterwards
    };
    const Case cases[] = {
        {"the loop never finished", false, {{4, 2}, {9, 9}}},
        {"the loop finished and saved", true, {{4, 2}}},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        // std::exit ends the whole process, so the program has to run in a child. Changes to
        // terrainMap there do not reach this process, which judges the outcome by the saved file.
        const test_support::ChildOutcome outcome = test_support::runInChild([&c] {
            if (!startStealthGame()) {
                // The statuses 2 and 3 mark a failed preparation and are told apart from the
                // exit(1) under test.
                return 2;
            }
            saveMapAtUnfinishedExit();
            terrainMap.at(4, 2).walkable = 0;
            if (c.finishFirst && finishStealthGame() != 0) {
                return 3;
            }
            // Made after the possible save, so its presence in the file tells whether the exit
            // wrote the map. In the finished case a second save would add (9, 9) to the walls.
            terrainMap.at(9, 9).walkable = 0;
            std::exit(1);
        });
        ASSERT_TRUE(outcome.signal == 0 && outcome.status != 2 && outcome.status != 3)
            << c.name << ": " << outcome.describe();
        const std::vector<std::uint8_t> file = test_support::readFileBytes("map");
        ASSERT_EQ(file.size(), kMapFileBytes) << c.name << ": " << outcome.describe();
        std::vector<CellPos> walls;
        for (std::int32_t i = 0; i < 7500; ++i) {
            if (file[static_cast<std::size_t>(i) * 24 + 16] == 0) {
                walls.emplace_back(i % 100, i / 100);
            }
        }
        EXPECT_EQ(walls, c.saved) << c.name;
    }
}

// Redraws only when the map can have changed: every pass, drawn or skipped, leaves the full
// redraw's picture, and a pass that changes nothing drawn draws and shows nothing.

// The pass, followed by the proof that what it left is the full redraw's picture.
bool checkedFrame() {
    const bool goesOn = runStealthFrame();
    // A pass that ends the program does not draw, so its surface has no picture to compare.
    if (goesOn) {
        test_support::expectFullRedrawPicture(videoSurface, drawMap, test_support::currentStep);
    }
    return goesOn;
}

const test_support::FrameDriver checked = test_support::testFrameDriver(checkedFrame);

void checkedPointAt(std::int32_t x, std::int32_t y) {
    // The same pointer position as pointAt gives, but sent through the checked driver, so every
    // pass run for the motion is compared as well.
    checked.moveTo(x * kMapCellSize + 3, y * kMapCellSize + 5);
}

TEST_F(StealthGame, EveryPassLeavesThePictureOfAFullRedraw) {
    // The steps share one running program and build on each other: edit mode stays on from the
    // first stroke, and the walk uses the agent and goal placed just before it.
    test_support::runSession({
        {"the first passes", [] { checked.idlePasses(3); }},
        {"a stroke in edit mode",
         [] {
             checked.type('d');
             checked.type('3');
             checkedPointAt(20, 10);
             checked.press();
             for (int x = 21; x <= 30; ++x) {
                 checkedPointAt(x, 10);
             }
             checked.release();
         }},
        {"a wall stroke",
         [] {
             checked.type('5');
             checkedPointAt(25, 5);
             checked.press();
             for (int y = 6; y <= 9; ++y) {
                 checkedPointAt(25, y);
             }
             checked.release();
         }},
        {"agent and goal",
         [] {
             checkedPointAt(10, 12);
             checked.type('s');
             checkedPointAt(40, 12);
             checked.type('g');
         }},
        {"the walk",
         [] {
             checked.type(' ');
             // The passes run at 0, 250, 500 ms and so on, so they fall alternately on a step and
             // between steps, with a second pass each time that has nothing left to do. The route
             // has at least 30 cells, so the walk outlasts the loop.
             for (int i = 0; i < 20; ++i) {
                 checked.idlePasses(2);
                 SteppedClock::now += 250;
             }
         }},
        {"the window uncovered",
         [] {
             pushExpose();
             checked.settle();
         }},
    });
}

TEST_F(StealthGame, PassesThatChangeNothingDrawnDrawNothingUntilTheWindowIsUncovered) {
    // A pixel of a cell that nothing here paints or visits.
    constexpr int kMarkerX = 795;
    // Pixel (795, 595) lies in the last cell (99, 74). The clicks go to cell (12, 12), and the
    // agent and goal to (25, 25) and (50, 25), well away from it, so the marker is lost only when
    // the whole map is redrawn.
    constexpr int kMarkerY = 595;
    test_support::expectRedrawsAsListed(
        videoSurface, kMarkerX, kMarkerY,
        {
            {"the first pass, which draws the first frame", [] { runIdleFrames(1); }, true},
            {"idle passes", [] { runIdleFrames(5); }, false},
            {"a click outside edit mode", [] { input.click(100, 100); }, false},
            {"d, which changes nothing drawn", [] { typeChar('d'); }, false},
            {"a level key", [] { typeChar('2'); }, false},
            {"a click that paints", [] { input.click(100, 100); }, true},
            {"the same click again", [] { input.click(100, 100); }, false},
            {"the window uncovered",
             [] {
                 pushExpose();
                 input.settle();
             },
             true},
            {"the agent placed", [] { input.typeAt(200, 200, 's'); }, true},
            {"a walk between its steps",
             [] {
                 input.typeAt(400, 200, 'g');
                 typeChar(' ');
                 // Placing the goal draws a frame and wipes the marker, so it is put back here and
                 // only the passes below can remove it.
                 test_support::putMarker(videoSurface, kMarkerX, kMarkerY);
                 SteppedClock::now += 300;
                 runIdleFrames(3);
             },
             false},
            {"a walk at its step",
             [] {
                 // With the 300 ms of the entry before, this makes 500 ms since space, so the step
                 // falls due in this pass.
                 SteppedClock::now += 200;
                 runIdleFrames(1);
             },
             true},
        });
}

}  // namespace
