// The demo driven as a user drives it: the pointer placed with SDL_WarpMouse, mouse and key
// events pushed into SDL's queue, and the main loop stepped one frame at a time on the dummy
// video driver. The A* variant is linked, but nothing here depends on its key.
#include "demo_app.h"

#include "app_state.h"
#include "button.h"
#include "button_actions.h"
#include "cell_centre.h"
#include "demo_fixture.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "full_redraw.h"
#include "grid_renderer.h"
#include "grid_search.h"
#include "program_table.h"
#include "screen.h"
#include "sdl_events.h"
#include "step_log.h"
#include "stepped_clock.h"
#include "test_frame_driver.h"
#include "widget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::SteppedClock;

// Click points inside the four buttons, whose left edges are at x 0, 128, 256 and 384 and whose
// tops are at y 536. Moving a button in the start-up code means moving these too, or the clicks
// land on a neighbour or on the background.
constexpr int kGoX = 10;
constexpr int kSlowerX = 150;
constexpr int kFasterX = 270;
constexpr int kClearX = 400;
constexpr int kButtonRowY = 560;

// A widget that takes the keyboard focus and remembers the keys the Screen gives it.
class KeySpy : public Widget {
public:
    struct Key {
        int sym;
        int mod;
        int unicode;
    };
    // The vector belongs to the caller and must outlive the widget, since keyDown appends to it
    // through the bare pointer. The place at (600, 500) lies below the grid, whose last pixel row
    // is 479, so a click on the spy paints no cell.
    explicit KeySpy(std::vector<Key>* keys) : keys_(keys) {
        x = 600;
        y = 500;
        visible = 1;
    }
    void draw(SDL_Surface*) override {}
    void press() override {}
    void release() override {}
    void keyDown(int sym, int mod, int unicode) override { keys_->push_back({sym, mod, unicode}); }
    // The box is half-open: x 600 to 699 and y 500 to 529. The click at (650, 510) in addKeySpy
    // has to fall inside it.
    bool hitTest(int px, int py) override {
        return px >= x && px < x + 100 && py >= y && py < y + 30;
    }
    void reset() override {}
    // Without this the click in addKeySpy could not give the spy the focus, and the tests that
    // count keys would see none.
    bool acceptsFocus() override { return true; }
    void setFocus(bool) override {}

private:
    std::vector<Key>* keys_;
};

// The pointer moves first (SDL queues a motion event for it), then the event follows.
const test_support::FrameDriver input = test_support::testFrameDriver(demo::runFrame);

using test_support::centre;

class DemoApp : public ::testing::Test {
protected:
    // State is reset before the start as well as after the test, because the demo lives in globals
    // that another test may have changed. The assets have to exist before startDemo loads its
    // bitmaps. From the clock's installation on, time stands at 10000 until a test moves
    // SteppedClock::now, so timed playback advances only on purpose.
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        ASSERT_TRUE(demo::startDemo("astar_demo"));
        SteppedClock::install(10000);
        settle();
    }

    // The demo is shut down first, while its state and the asset directory still exist; the
    // directory goes last.
    void TearDown() override {
        demo::shutdownDemo();
        demo_test::resetProgramState();
        assets_.reset();
    }

    // These helpers are static so that the captureless lambdas in the step lists further down can
    // call them without a fixture object.
    static void settle() { input.settle(); }
    static void moveTo(int x, int y) { input.moveTo(x, y); }
    static void press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        input.moveTo(x, y);
        input.press(button);
    }
    static void release(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        input.moveTo(x, y);
        input.release(button);
    }
    // The release goes to the same point as the press, which is what makes it a click: a button
    // pressed here and let go elsewhere does not act.
    static void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        press(x, y, button);
        release(x, y, button);
    }
    static void clickCell(int cx, int cy) { click(centre(cx), centre(cy)); }
    static void type(SDLKey sym, Uint16 unicode, SDLMod mod = KMOD_NONE) {
        input.key(sym, unicode, mod);
    }
    static void typeAt(int x, int y, SDLKey sym, Uint16 unicode, SDLMod mod = KMOD_NONE) {
        input.moveTo(x, y);
        input.key(sym, unicode, mod);
    }
    // SDL's digit keys are consecutive, as are the characters, so one offset serves both. The
    // brush ends up one above the digit: digit(4) gives 5.0, digit(0) gives 1.0 and digit(9) gives
    // 10.0, the wall brush.
    static void digit(int d) {
        type(static_cast<SDLKey>(SDLK_0 + d), static_cast<Uint16>('0' + d));
    }
    static void placeStart(int cx, int cy) { typeAt(centre(cx), centre(cy), SDLK_s, 's'); }
    static void placeGoal(int cx, int cy) { typeAt(centre(cx), centre(cy), SDLK_g, 'g'); }
    static void clickGo() { click(kGoX, kButtonRowY); }

    // Frames until the playback has switched to the path.
    static void playToTheEnd() {
        // The limit of 100000 turns a playback that never ends into a failure instead of a hang.
        // With the clock standing still, a test must first set a negative stepDelay, which makes
        // steps happen without time passing.
        input.passesUntil([] { return appState.pathShown != 0; }, 100000,
                          "the playback never showed the path");
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on with
        // its own checks after a failure here.
        ASSERT_EQ(appState.pathShown, 1);
        ASSERT_EQ(appState.searchRunning, 0);
    }

    // The cell comes back by value: it is a snapshot, so a test has to call this again after a
    // change to see the new state.
    static Cell cell(int cx, int cy) { return demoGrid.at(cx, cy); }

    // A wall across column 6 from row 0 to row 8, painted by a drag.
    static void paintWallAcrossColumnSix() {
        // Leaves the brush at 1.0, whatever it was before, so a test that needs another weight has
        // to choose it after this call.
        digit(9);
        press(centre(6), centre(0));
        for (int row = 0; row <= 8; ++row) {
            moveTo(centre(6), centre(row));
        }
        release(centre(6), centre(8));
        digit(0);
    }

    // The grid a search from start to goal leaves on a copy of demoGrid's terrain, with open
    // set on the cells its log opens and never closes, as the playback leaves it.
    static std::vector<Cell> singleRunResult() {
        // The search runs on a separate grid, so demoGrid and the playback under way on it stay
        // untouched. Call this after Go! and before the terrain changes, or the reference
        // describes another search.
        Grid reference(kGridWidth, kGridHeight);
        for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
            reference.cells[i] = demoGrid.cells[i];
        }
        // searchGrid writes its steps to the global stepLog, where the playback's own records may
        // still be waiting. They are moved aside first; otherwise the replay below would mix both
        // logs.
        LinkedList<StepRecord> saved;
        while (stepLog.count != 0) {
            saved.pushBack(stepLog.popFront());
        }
        searchGrid(reference, appState.startX, appState.startY, appState.goalX, appState.goalY);
        // The search itself leaves closed, costs and parents in the grid, but open has to be
        // rebuilt from the log. A cell opened and later closed ends at 0; one opened and never
        // closed stays at 1. Draining the log also empties it for the restore that follows.
        while (stepLog.count != 0) {
            const StepRecord record = stepLog.popFront();
            Cell& target = reference.at(record.x, record.y);
            if (record.kind == StepOpen) {
                target.open = 1;
            } else if (record.kind == StepClose) {
                target.open = 0;
            }
        }
        // Taking from the front and adding at the back keeps the order, so the playback finds the
        // same records and count as before the call.
        while (saved.count != 0) {
            stepLog.pushBack(saved.popFront());
        }
        return std::vector<Cell>(reference.cells, reference.cells + kGridWidth * kGridHeight);
    }

    // Compares only what a search writes; walkable and terrainCost are left out because they are
    // its input. The message turns the index into column and row: index 138 is reported as 10,4,
    // since 138 = 4 * 32 + 10. The first difference ends the comparison, so one fault does not
    // print hundreds of lines.
    static void expectGridEquals(const std::vector<Cell>& expected) {
        for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
            const Cell& got = demoGrid.cells[i];
            const Cell& want = expected[static_cast<std::size_t>(i)];
            ASSERT_EQ(got.open, want.open) << "cell " << i % 32 << "," << i / 32;
            ASSERT_EQ(got.closed, want.closed) << "cell " << i % 32 << "," << i / 32;
            ASSERT_EQ(got.pathCost, want.pathCost) << "cell " << i % 32 << "," << i / 32;
            ASSERT_EQ(got.parentX, want.parentX) << "cell " << i % 32 << "," << i / 32;
            ASSERT_EQ(got.parentY, want.parentY) << "cell " << i % 32 << "," << i / 32;
        }
    }

    // Static because addKeySpy is, and because the spy keeps a pointer to it: the vector outlives
    // each fixture and each widget that writes to it.
    static std::vector<KeySpy::Key> spyKeys;

    // Adds the spy and gives it the focus with a click.
    static void addKeySpy() {
        // Clearing drops the keys of an earlier test. Keys typed after this call are recorded too,
        // so a test that sets up with digits has to clear again before it counts.
        spyKeys.clear();
        demoScreen->addWidget(new KeySpy(&spyKeys));
        click(650, 510);
    }

private:
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

std::vector<KeySpy::Key> DemoApp::spyKeys;

TEST_F(DemoApp, StartUpOpensTheWindowWithItsButtonsAndAFreshGrid) {
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    const test_support::TableProgram& program = test_support::tableProgram("astar_demo");
    EXPECT_STREQ(title, program.caption);
    // An argument of -1 asks SDL for the current setting without changing it. Translation has to
    // be on, since the demo reads digits from the typed character and not from the key.
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    int delay = 0;
    int interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_EQ(delay, 500);
    EXPECT_EQ(interval, 30);

    SDL_Surface* surface = demoScreen->surface;
    EXPECT_EQ(surface->w, program.width);
    EXPECT_EQ(surface->h, program.height);
    ASSERT_EQ(demoScreen->widgetCount, 4);
    // The order of the widgets counts here: the cast to Button and both tables go by index, so a
    // widget added ahead of the buttons at start-up breaks this loop.
    const int xs[] = {0, 128, 256, 384};
    const ClickCallback actions[] = {onGo, onSlower, onFaster, onClear};
    for (int i = 0; i < 4; ++i) {
        const auto* button = static_cast<const Button*>(demoScreen->widgets[i]);
        EXPECT_EQ(button->x, xs[i]);
        EXPECT_EQ(button->y, 536);
        EXPECT_EQ(button->onClick, actions[i]);
        EXPECT_NE(button->label, nullptr);
    }
    for (SDL_Surface* bitmap : {cellBitmaps.walkable, cellBitmaps.open, cellBitmaps.closed,
                                cellBitmaps.wall, cellBitmaps.start, cellBitmaps.goal}) {
        ASSERT_NE(bitmap, nullptr);
        // White is the transparent colour of each cell bitmap, so white parts of a bitmap leave
        // what was drawn beneath them visible.
        EXPECT_NE(bitmap->flags & SDL_SRCCOLORKEY, 0u);
        EXPECT_EQ(bitmap->format->colorkey, SDL_MapRGB(bitmap->format, 255, 255, 255));
    }
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        const Cell& c = demoGrid.cells[i];
        ASSERT_TRUE(c.walkable == 1 && c.terrainCost == 1.0f && c.open == 0 && c.closed == 0 &&
                    c.pathCost == 0.0f && c.parentX == -1 && c.parentY == -1)
            << "cell " << i;
    }
    EXPECT_EQ(appState.startX, -1);
    EXPECT_EQ(appState.goalY, -1);
    EXPECT_EQ(appState.brush, 1.0f);
    EXPECT_EQ(appState.stepDelay, 100);
}

TEST_F(DemoApp, StartUpWritesNothing) {
    // SetUp has already started the demo, outside the capture. It is shut down so that a complete
    // second start happens while both streams are captured; TearDown then ends that second one.
    demo::shutdownDemo();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool started = demo::startDemo("astar_demo");
    // Both captures are fetched before the first assertion, because a failure that returned
    // earlier would leave the streams redirected for the tests that follow.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST_F(DemoApp, StartUpDrawsButtonsOnlyAndEachFrameAddsTheGrid) {
    // A fresh start is needed because the frames run in SetUp have already drawn the grid. Between
    // this start and the first runFrame the surface shows what start-up alone draws.
    demo::shutdownDemo();
    ASSERT_TRUE(demo::startDemo("astar_demo"));
    SDL_Surface* surface = demoScreen->surface;
    EXPECT_EQ(colourAt(surface, 5, 540), demo_test::kButtonUpColour);
    EXPECT_EQ(colourAt(surface, 20, 20), kWhite) << "no grid yet";
    EXPECT_EQ(colourAt(surface, 760, 560), kWhite) << "no swatch yet";
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(colourAt(surface, 20, 20), demo_test::kWalkableColour);
    // Pixel (2, 2) is in cell 0,0 just like (20, 20), yet it stays white after the grid is drawn.
    EXPECT_EQ(colourAt(surface, 2, 2), kWhite);
    EXPECT_EQ(colourAt(surface, 750, 550), kBlack);
    EXPECT_EQ(colourAt(surface, 5, 540), demo_test::kButtonUpColour);
}

TEST_F(DemoApp, ClickPaintsOneCellOnTheRelease) {
    digit(4);
    EXPECT_EQ(appState.brush, 5.0f);
    press(centre(3), centre(4));
    EXPECT_EQ(appState.mouseHeld, 1);
    EXPECT_EQ(cell(3, 4).terrainCost, 1.0f) << "a press paints nothing";
    release(centre(3), centre(4));
    EXPECT_EQ(appState.mouseHeld, 0);
    EXPECT_EQ(cell(3, 4).terrainCost, 5.0f);
    EXPECT_EQ(cell(3, 4).walkable, 1);
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        // Index 131 is the clicked cell: row 4 times 32 columns plus column 3. The rest must still
        // have the weight they started with.
        if (i != 3 + 4 * 32) {
            ASSERT_EQ(demoGrid.cells[i].terrainCost, 1.0f) << "cell " << i;
        }
    }
}

TEST_F(DemoApp, WallBrushPaintsWallsAndAnyOtherBrushRemovesThem) {
    digit(9);
    EXPECT_EQ(appState.brush, 10.0f);
    clickCell(7, 7);
    EXPECT_EQ(appState.wallMode, 1);
    EXPECT_EQ(cell(7, 7).walkable, 0);
    // A wall keeps a weight as well: the brush value goes into terrainCost while walkable becomes
    // 0. The two fields are set separately, which the wall-drag tests below rely on.
    EXPECT_EQ(cell(7, 7).terrainCost, 10.0f);
    digit(0);
    clickCell(7, 7);
    EXPECT_EQ(appState.wallMode, 0);
    EXPECT_EQ(cell(7, 7).walkable, 1);
    EXPECT_EQ(cell(7, 7).terrainCost, 1.0f);
}

TEST_F(DemoApp, EveryMouseButtonPaints) {
    // SDL 1.2 reports a notch of the wheel as a button press and release, so the wheel appears
    // here as two more buttons.
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT,
                             SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN};
    digit(2);
    int column = 0;
    for (Uint8 button : buttons) {
        click(centre(column), centre(2), button);
        EXPECT_EQ(cell(column, 2).terrainCost, 3.0f) << "button " << int(button);
        // Each button gets a cell of its own, columns 0, 2, 4, 6 and 8, so a button that paints
        // nothing cannot hide behind the paint of the one before.
        column += 2;
    }
}

TEST_F(DemoApp, DragPaintsAtEachHandledMotionAndAtTheRelease) {
    digit(1);
    press(centre(3), centre(4));
    moveTo(centre(4), centre(4));
    moveTo(centre(5), centre(4));
    // One jump over three cells is one motion event: the cells between stay.
    moveTo(centre(9), centre(4));
    release(centre(9), centre(4));
    // Column 3 stays 1 because the press there paints nothing and the first motion is already in
    // column 4. Columns 4, 5 and 9 are where motions were handled; 6 to 8 were jumped over.
    const float expected[] = {1, 1, 1, 1, 2, 2, 1, 1, 1, 2, 1};
    for (int x = 0; x <= 10; ++x) {
        EXPECT_EQ(cell(x, 4).terrainCost, expected[x]) << "column " << x;
    }
    moveTo(centre(10), centre(4));
    EXPECT_EQ(cell(10, 4).terrainCost, 1.0f) << "motion without a held button paints nothing";
}

TEST_F(DemoApp, PressOnAButtonKeepsTheWallModeOfTheLastPressInTheGrid) {
    digit(9);
    clickCell(1, 1);
    ASSERT_EQ(cell(1, 1).walkable, 0);
    // The brush is now 1.0 but wallMode is still 1 from the click at (1, 1), because only a press
    // inside the grid decides it anew.
    digit(0);
    // Press on "Slower", drag into the grid, release there: still walls, of the brush of now.
    press(kSlowerX, kButtonRowY);
    EXPECT_EQ(appState.wallMode, 1);
    moveTo(centre(2), centre(1));
    release(centre(3), centre(1));
    for (int x : {2, 3}) {
        // The two halves of the paint come from different places: walkable 0 from the old
        // wallMode, weight 1.0 from the current brush.
        EXPECT_EQ(cell(x, 1).walkable, 0) << "column " << x;
        EXPECT_EQ(cell(x, 1).terrainCost, 1.0f) << "column " << x;
    }
    EXPECT_EQ(appState.stepDelay, 100) << "a press that ends elsewhere clicks nothing";
}

TEST_F(DemoApp, DigitDuringAWallDragKeepsPaintingWallsWithTheNewWeight) {
    digit(9);
    press(centre(1), centre(5));
    moveTo(centre(2), centre(5));
    // The brush changes to 4.0 in the middle of the stroke, while wallMode keeps what the press
    // decided. Column 2 was painted before the digit and stays at 10.0; columns 3 and 4 come after
    // it.
    digit(3);
    moveTo(centre(3), centre(5));
    release(centre(4), centre(5));
    EXPECT_EQ(cell(2, 5).walkable, 0);
    EXPECT_EQ(cell(2, 5).terrainCost, 10.0f);
    for (int x : {3, 4}) {
        EXPECT_EQ(cell(x, 5).walkable, 0) << "column " << x;
        EXPECT_EQ(cell(x, 5).terrainCost, 4.0f) << "column " << x;
    }
}

TEST_F(DemoApp, DigitsAreReadFromTheTypedCharacter) {
    struct Case {
        SDLKey sym;
        Uint16 unicode;
        float brush;
    };
    // The cases build on each other and must stay in this order. One that types no digit expects
    // the brush left by the case before: '#' keeps the 6.0 of the keypad 5, and '/' and ':' keep
    // the 8.0 of '7'.
    const Case cases[] = {
        {SDLK_0, '0', 1.0f},     {SDLK_9, '9', 10.0f},
        {SDLK_KP5, '5', 6.0f},    // the keypad types a digit too
        {SDLK_3, '#', 6.0f},      // Shift+3 types no digit
        {SDLK_a, '7', 8.0f},      // the character counts, not the key
        {SDLK_SLASH, '/', 8.0f},  // just below '0'
        {SDLK_COLON, ':', 8.0f},  // just above '9'
    };
    for (const Case& c : cases) {
        type(c.sym, c.unicode);
        EXPECT_EQ(appState.brush, c.brush) << "unicode " << c.unicode;
    }
}

TEST_F(DemoApp, StartAndGoalFollowTheirRules) {
    addKeySpy();
    struct Case {
        const char* what;
        SDLKey sym;
        Uint16 unicode;
        SDLMod mod;
        int x;
        int y;
        bool placed;
    };
    // The grid is 32 by 20 cells of 24 pixels, so it ends at pixel (767, 479). That point is cell
    // 31,19 and still counts, while x 780 and y 490 are outside. The cell at 12,3 is made a wall
    // before the loop.
    const Case cases[] = {
        {"s on ground", SDLK_s, 's', KMOD_NONE, centre(4), centre(4), true},
        {"g on ground", SDLK_g, 'g', KMOD_NONE, centre(8), centre(9), true},
        {"s with Shift", SDLK_s, 'S', KMOD_LSHIFT, centre(5), centre(4), true},
        {"g with Caps Lock", SDLK_g, 'G', KMOD_CAPS, centre(9), centre(9), true},
        {"s over a wall", SDLK_s, 's', KMOD_NONE, centre(12), centre(3), false},
        {"g over a wall", SDLK_g, 'g', KMOD_NONE, centre(12), centre(3), false},
        {"s right of the grid", SDLK_s, 's', KMOD_NONE, 780, 100, false},
        {"g below the grid", SDLK_g, 'g', KMOD_NONE, 100, 490, false},
        {"s on the last cell", SDLK_s, 's', KMOD_NONE, 767, 479, true},
    };
    digit(9);
    clickCell(12, 3);
    digit(0);
    for (const Case& c : cases) {
        const int oldStartX = appState.startX;
        const int oldStartY = appState.startY;
        const int oldGoalX = appState.goalX;
        const int oldGoalY = appState.goalY;
        // Emptied for each case, so that a count of one below means this very key reached the
        // Screen once, whether or not it placed a marker.
        spyKeys.clear();
        typeAt(c.x, c.y, c.sym, c.unicode, c.mod);
        const bool isStart = c.sym == SDLK_s;
        const int gotX = isStart ? appState.startX : appState.goalX;
        const int gotY = isStart ? appState.startY : appState.goalY;
        if (c.placed) {
            // The division gives the cell under the pointer: 767 / 24 is 31 and 479 / 24 is 19.
            EXPECT_EQ(gotX, c.x / 24) << c.what;
            EXPECT_EQ(gotY, c.y / 24) << c.what;
        } else {
            EXPECT_EQ(gotX, isStart ? oldStartX : oldGoalX) << c.what;
            EXPECT_EQ(gotY, isStart ? oldStartY : oldGoalY) << c.what;
        }
        // The other marker never moves.
        EXPECT_EQ(isStart ? appState.goalX : appState.startX, isStart ? oldGoalX : oldStartX)
            << c.what;
        ASSERT_EQ(spyKeys.size(), 1u) << c.what << ": the key still goes to the Screen";
        EXPECT_EQ(spyKeys[0].sym, c.sym) << c.what;
        EXPECT_EQ(spyKeys[0].mod, c.mod) << c.what;
        EXPECT_EQ(spyKeys[0].unicode, c.unicode) << c.what;
    }
}

TEST_F(DemoApp, StartAndGoalMayShareACellAndWallsMayCoverThem) {
    placeStart(6, 6);
    placeGoal(6, 6);
    EXPECT_EQ(appState.startX, 6);
    EXPECT_EQ(appState.goalX, 6);
    digit(9);
    // Only the placing of a marker looks at walkable. Painting a wall over one afterwards is
    // accepted and does not move it.
    clickCell(6, 6);
    EXPECT_EQ(cell(6, 6).walkable, 0);
    EXPECT_EQ(appState.startX, 6) << "painting leaves the markers";
}

TEST_F(DemoApp, GoBeforeStartAndGoalArePlacedChangesNothing) {
    // An idle frame sets the step time to 10000; Go! would set it to 10050.
    ASSERT_TRUE(demo::runFrame());
    ASSERT_EQ(appState.lastStepTime, 10000u);
    // The clock differs from the recorded step time, so a Go! that wrongly took effect would show
    // in lastStepTime and not just in the log.
    SteppedClock::now = 10050;
    clickGo();
    placeStart(2, 2);
    clickGo();
    EXPECT_EQ(stepLog.count, 0);
    EXPECT_EQ(appState.searchRunning, 0);
    EXPECT_EQ(appState.lastStepTime, 10000u);
    // Taking the start away again covers the opposite half: first only the start is placed, now
    // only the goal.
    appState.startX = -1;
    placeGoal(3, 3);
    clickGo();
    EXPECT_EQ(stepLog.count, 0);
    EXPECT_EQ(appState.searchRunning, 0);
}

TEST_F(DemoApp, GoSearchesClearsTheMarksAndPlaysTheLogBackToThePath) {
    // The wall lies between start and goal in row 4, so the search has to find a way round it
    // instead of a straight line.
    paintWallAcrossColumnSix();
    placeStart(2, 4);
    placeGoal(10, 4);
    SteppedClock::now = 12345;
    clickGo();
    EXPECT_EQ(appState.searchRunning, 1);
    EXPECT_EQ(appState.pathShown, 0);
    EXPECT_GT(stepLog.count, 0);
    EXPECT_EQ(appState.lastStepTime, 12345u);
    EXPECT_GT(cell(10, 4).pathCost, 0.0f) << "the search's costs stay";
    EXPECT_EQ(cell(10, 4).parentX, -1) << "its marks are cleared for the playback";
    EXPECT_EQ(cell(2, 4).closed, 0);

    // Taken before the playback runs, because it copies demoGrid as it stands. The log is put back
    // afterwards, so the playback still has its records.
    const std::vector<Cell> expected = singleRunResult();
    // A negative delay makes the playback step in each pass, which the standing clock would
    // otherwise prevent.
    appState.stepDelay = -7;
    playToTheEnd();
    expectGridEquals(expected);
    EXPECT_EQ(stepLog.count, 0);
    EXPECT_NE(cell(10, 4).parentX, -1);

    // The path shows from the next frame on, over the goal's centre.
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(colourAt(demoScreen->surface, centre(10), centre(4)), kRed);
}

TEST_F(DemoApp, GoDuringAPlaybackAppendsASecondLogWithTheSameEnd) {
    paintWallAcrossColumnSix();
    placeStart(2, 4);
    placeGoal(10, 4);
    clickGo();
    // The length of one complete log, read before a record has been played. The second search
    // covers the same terrain and markers, so it must add exactly this many.
    const std::int32_t fullLog = stepLog.count;
    const std::vector<Cell> expected = singleRunResult();
    appState.stepDelay = -5;
    // Enough passes to be in the middle of the log; the assertion after them makes sure the
    // playback has not finished already, which would turn the second Go! into a plain first one.
    input.idlePasses(6);
    ASSERT_EQ(appState.searchRunning, 1);
    // The frozen clock holds the playback while the button is clicked.
    appState.stepDelay = 100;
    const std::int32_t waiting = stepLog.count;
    clickGo();
    EXPECT_EQ(stepLog.count, waiting + fullLog) << "the new log goes behind the rest";
    appState.stepDelay = -5;
    playToTheEnd();
    // Playing the rest of the first log and then the whole second one has to end in the grid of a
    // single search, so replaying records over cells already marked must do no harm.
    expectGridEquals(expected);
}

TEST_F(DemoApp, PaintingIsRefusedDuringPlaybackAndAllowedWhileThePathShows) {
    placeStart(1, 1);
    placeGoal(3, 1);
    clickGo();
    ASSERT_EQ(appState.searchRunning, 1);
    digit(4);
    EXPECT_EQ(appState.brush, 5.0f) << "digits work during a playback";
    // Both ways of painting are tried while the playback runs: a click at (8, 8) and a drag that
    // ends at (10, 8). The clock has not moved since Go!, so the playback is still waiting.
    clickCell(8, 8);
    press(centre(9), centre(8));
    moveTo(centre(10), centre(8));
    release(centre(10), centre(8));
    EXPECT_EQ(cell(8, 8).terrainCost, 1.0f);
    EXPECT_EQ(cell(10, 8).terrainCost, 1.0f);

    appState.stepDelay = -100;
    playToTheEnd();
    clickCell(8, 8);
    EXPECT_EQ(cell(8, 8).terrainCost, 5.0f);
}

TEST_F(DemoApp, StartAndGoalAreRefusedDuringPlaybackAndWhileThePathShows) {
    placeStart(1, 1);
    placeGoal(3, 1);
    clickGo();
    placeStart(5, 5);
    placeGoal(6, 6);
    EXPECT_EQ(appState.startX, 1);
    EXPECT_EQ(appState.goalX, 3);
    appState.stepDelay = -100;
    playToTheEnd();
    // The path is showing and the playback is over, yet markers stay locked; painting, by
    // contrast, is allowed again in this state. Clear lifts the lock.
    placeStart(5, 5);
    placeGoal(6, 6);
    EXPECT_EQ(appState.startX, 1);
    EXPECT_EQ(appState.goalX, 3);
    click(kClearX, kButtonRowY);
    placeStart(5, 5);
    placeGoal(6, 6);
    EXPECT_EQ(appState.startX, 5);
    EXPECT_EQ(appState.goalX, 6);
}

TEST_F(DemoApp, ClearWaitsForThePlaybackToFinishAndKeepsWallsAndMarkers) {
    digit(4);
    clickCell(2, 1);
    digit(9);
    clickCell(2, 2);
    digit(0);
    placeStart(1, 1);
    placeGoal(3, 3);
    clickGo();
    appState.stepDelay = -3;
    // One pass with a negative delay takes the playback far enough to close the start cell, which
    // gives the refused Clear a mark that it would have wiped.
    ASSERT_TRUE(demo::runFrame());
    // The frozen clock holds the playback while the button is clicked.
    appState.stepDelay = 100;
    const std::int32_t waiting = stepLog.count;
    click(kClearX, kButtonRowY);
    EXPECT_EQ(appState.searchRunning, 1) << "Clear during a playback does nothing";
    EXPECT_EQ(stepLog.count, waiting);
    EXPECT_EQ(cell(1, 1).closed, 1);
    // A Clear that works sets the costs to 0, as the loop below shows, so a cost still there
    // proves that this click changed nothing.
    EXPECT_NE(cell(3, 3).pathCost, 0.0f) << "the costs of the search stay";

    appState.stepDelay = -3;
    playToTheEnd();
    click(kClearX, kButtonRowY);
    EXPECT_EQ(appState.pathShown, 0);
    for (int i = 0; i < kGridWidth * kGridHeight; ++i) {
        const Cell& c = demoGrid.cells[i];
        ASSERT_TRUE(c.open == 0 && c.closed == 0 && c.pathCost == 0.0f && c.parentX == -1 &&
                    c.parentY == -1)
            << "cell " << i;
    }
    EXPECT_EQ(cell(2, 1).terrainCost, 5.0f);
    EXPECT_EQ(cell(2, 2).walkable, 0);
    EXPECT_EQ(appState.startX, 1);
    EXPECT_EQ(appState.goalY, 3);
}

TEST_F(DemoApp, FasterAndSlowerStepThePace) {
    struct Press {
        int x;
        std::int32_t stepDelay;
    };
    // Each row starts from the delay the row before left, beginning at 100. The pace moves by 50
    // down to 0 and by 1 below it: 100, 50, 0, -1, -2, and back up the same way.
    const Press presses[] = {
        {kFasterX, 50}, {kFasterX, 0}, {kFasterX, -1}, {kFasterX, -2},
        {kSlowerX, -1}, {kSlowerX, 0}, {kSlowerX, 50}, {kSlowerX, 100},
    };
    for (const Press& p : presses) {
        click(p.x, kButtonRowY);
        EXPECT_EQ(appState.stepDelay, p.stepDelay) << "after a click at x " << p.x;
    }
}

TEST_F(DemoApp, PaceButtonsWorkDuringAPlayback) {
    placeStart(1, 1);
    placeGoal(9, 9);
    clickGo();
    click(kFasterX, kButtonRowY);
    click(kFasterX, kButtonRowY);
    EXPECT_EQ(appState.stepDelay, 0);
    EXPECT_EQ(appState.searchRunning, 1);
}

TEST_F(DemoApp, TimedPlaybackFollowsTheClock) {
    placeStart(1, 1);
    placeGoal(2, 1);
    SteppedClock::now = 20000;
    clickGo();
    const std::int32_t full = stepLog.count;
    input.idlePasses(5);
    EXPECT_EQ(stepLog.count, full) << "less than 100 ms since Go!";
    SteppedClock::now = 20100;
    ASSERT_TRUE(demo::runFrame());
    // A second pass at the same tick count must not step again, because the first step restarts
    // the 100 ms. So two passes take one record off the log, not two.
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(stepLog.count, full - 1);
}

TEST_F(DemoApp, EveryWaitingEventIsHandledInOnePassInQueueOrder) {
    addKeySpy();
    spyKeys.clear();
    // pushKey only queues the event and runs no frame, unlike digit. That puts all three keys in
    // front of a single pass.
    pushKey(SDLK_1, '1');
    pushKey(SDLK_2, '2');
    pushKey(SDLK_3, '3');
    ASSERT_TRUE(demo::runFrame());
    ASSERT_EQ(spyKeys.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spyKeys[static_cast<std::size_t>(i)].unicode, '1' + i) << "key " << i;
    }
    // Digit 3 gives brush 4.0. Handling the keys in another order would leave 2.0 or 3.0.
    EXPECT_EQ(appState.brush, 4.0f) << "the last key of the pass decides";
}

TEST_F(DemoApp, ARepeatOfAKeyAlreadyLetGoIsNoPress) {
    addKeySpy();
    spyKeys.clear();
    // A tap of 5, then the repeats that SDL's compatibility library goes on making after it.
    pushKey(SDLK_5, '5');
    ASSERT_TRUE(demo::runFrame());
    pushStaleKeyRepeat(SDLK_3, '3');
    pushStaleKeyRepeat(SDLK_3, '3');
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(appState.brush, 6.0f) << "the repeats of 3 change no brush";
    EXPECT_EQ(spyKeys.size(), 1u) << "nor reach the Screen";
}

TEST_F(DemoApp, AFloodOfPointerMotionDoesNotHoldBackTheKeyBehindIt) {
    // A mouse reporting at 1000 Hz queues many moves between two passes.
    pushPointerFlood();
    pushKey(SDLK_5, '5');
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(appState.brush, 6.0f) << "the key after the moves is handled in the same pass";
}

TEST_F(DemoApp, EscapeEndsThePassAfterEveryEventWaitingBeforeItsQuit) {
    // The spy holds the focus, so its list shows what the Screen received even though the pass
    // ends the program.
    addKeySpy();
    spyKeys.clear();
    pushKey(SDLK_1, '1');
    pushKey(SDLK_ESCAPE, 27);
    pushKey(SDLK_2, '2');
    // Escape's quit joins the queue behind the 2, which is handled first; then the quit ends
    // the pass and the program.
    EXPECT_FALSE(demo::runFrame());
    EXPECT_EQ(spyKeys.size(), 3u) << "Escape still goes to the Screen";
    EXPECT_EQ(appState.brush, 3.0f) << "the key queued before the quit is handled";
}

TEST_F(DemoApp, QuitEndsThePassBeforePlaybackAndDrawing) {
    placeStart(1, 1);
    placeGoal(5, 5);
    clickGo();
    // With a negative delay a pass that reached the playback would certainly take a step, so an
    // unchanged count shows the quit came first.
    appState.stepDelay = -1;
    const std::int32_t waiting = stepLog.count;
    SDL_Surface* surface = demoScreen->surface;
    // A colour the demo does not draw at this spot. Pixel (400, 300) lies in grid cell 16,12, so a
    // drawn grid would replace it.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 1, 2, 3));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(demo::runFrame());
    EXPECT_EQ(stepLog.count, waiting) << "no playback step after the quit";
    EXPECT_EQ(colourAt(surface, 400, 300), (Colour{1, 2, 3, 0})) << "no drawing after the quit";
}

// Redraws only when the picture can have changed: every pass, drawn or skipped, leaves the
// full redraw's picture, and a pass that changes nothing drawn draws nothing.

void fullRedraw() {
    demoScreen->drawAll();
    drawGrid();
}

// The pass, followed by the proof that what it left is the full redraw's picture.
bool checkedFrame() {
    const bool goesOn = demo::runFrame();
    // A pass that ends the program stops before drawing, so its surface need not match a full
    // redraw and is not compared.
    if (goesOn) {
        test_support::expectFullRedrawPicture(demoScreen->surface, fullRedraw,
                                              test_support::currentStep);
    }
    return goesOn;
}

// Drives the demo like input, but with checkedFrame as its frame, so the passes run inside moves,
// presses and keys are compared as well, not just the idle ones.
const test_support::FrameDriver checked = test_support::testFrameDriver(checkedFrame);

TEST_F(DemoApp, EveryPassLeavesThePictureOfAFullRedraw) {
    test_support::runSession({
        {"the first passes", [] { checked.idlePasses(3); }},
        {"a click paints a cell", [] { checked.click(centre(3), centre(4)); }},
        {"a wall stroke",
         [] {
             checked.key(SDLK_9, '9');
             checked.moveTo(centre(6), centre(0));
             checked.press();
             // The press at row 0 paints nothing by itself, so the motions leave a wall in rows 1
             // to 6.
             for (int row = 1; row <= 6; ++row) {
                 checked.moveTo(centre(6), centre(row));
             }
             checked.release();
         }},
        {"a digit changes the swatch", [] { checked.key(SDLK_4, '4'); }},
        {"motion without a button paints nothing", [] { checked.moveTo(centre(9), centre(9)); }},
        {"a button held down",
         [] {
             checked.moveTo(kFasterX, kButtonRowY);
             checked.press();
             checked.idlePasses(2);
         }},
        {"the button let go", [] { checked.release(); }},
        {"start and goal",
         [] {
             checked.moveTo(centre(2), centre(2));
             checked.key(SDLK_s, 's');
             checked.moveTo(centre(12), centre(3));
             checked.key(SDLK_g, 'g');
         }},
        {"a timed playback",
         [] {
             appState.stepDelay = 100;
             checked.click(kGoX, kButtonRowY);
             // With a delay of 100 ms and 50 ms added per round, a step comes due in every second
             // round. The rounds between have nothing to draw, so stepped and skipped passes are
             // both compared.
             for (int i = 0; i < 12; ++i) {
                 checked.idlePasses(2);
                 SteppedClock::now += 50;
             }
         }},
        {"a fast playback to the path",
         [] {
             appState.stepDelay = -3;
             checked.passesUntil([] { return appState.pathShown != 0; }, 10000,
                                 "the playback never showed the path");
             checked.idlePasses(3);
         }},
        {"Clear", [] { checked.click(kClearX, kButtonRowY); }},
        {"the window uncovered",
         [] {
             pushExpose();
             checked.settle();
         }},
    });
}

TEST_F(DemoApp, PassesThatChangeNothingDrawnDrawNothingUntilTheWindowIsUncovered) {
    // A pixel of the background beside the buttons, which every full redraw paints white.
    constexpr int kMarkerX = 700;
    // The marker's row is below the grid, which ends at y 479, and above the buttons, which begin
    // at y 536. A marker there therefore survives until the whole picture is redrawn.
    constexpr int kMarkerY = 520;
    test_support::expectRedrawsAsListed(
        demoScreen->surface, kMarkerX, kMarkerY,
        {
            {"the first pass, which draws the first frame", [] { input.idlePasses(1); }, true},
            {"idle passes", [] { input.idlePasses(5); }, false},
            {"a move without a button", [] { moveTo(centre(9), centre(9)); }, false},
            {"a click that paints a cell as it already is", [] { clickCell(9, 9); }, false},
            {"a button pressed", [] { press(kFasterX, kButtonRowY); }, true},
            {"the button let go", [] { release(kFasterX, kButtonRowY); }, true},
            {"the window uncovered",
             [] {
                 pushExpose();
                 settle();
             },
             true},
            {"a brush digit", [] { digit(6); }, true},
            {"the same digit again", [] { digit(6); }, false},
            {"a timed playback between its steps",
             [] {
                 placeStart(1, 1);
                 placeGoal(20, 15);
                 clickGo();
                 input.idlePasses(2);
                 // Placing the markers and clicking Go! redraw the window and wipe the marker set
                 // for this step, so it is put back once those frames are done. The 40 ms that
                 // follow are less than the 100 ms delay, so the later passes must leave it.
                 test_support::putMarker(demoScreen->surface, kMarkerX, kMarkerY);
                 SteppedClock::now += 40;
                 input.idlePasses(3);
             },
             false},
            {"a timed playback at its step",
             [] {
                 // Together with the 40 ms of the step before, 140 ms have passed since Go!, so
                 // the next record is due and the picture changes.
                 SteppedClock::now += 100;
                 input.idlePasses(1);
             },
             true},
        });
}

}  // namespace

// What the pass says it waits for must hold: while it says an input, passes without one change
// nothing; while it waits for a tick count, passes before it change nothing and the step comes
// at it.
TEST_F(DemoApp, TheLoopWaitsForInputOnceShownAndForTheNextStepDuringAPlayback) {
    // The wait goes back to Input only when a drawn frame has also been shown, which takes one
    // more pass after the drawing. Two passes here make sure nothing from start-up is left to
    // show.
    ASSERT_TRUE(demo::runFrame());
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::Input) << "drawn and shown at start-up";

    digit(9);
    moveTo(centre(3), centre(3));
    input.idlePasses(2);
    ASSERT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::Input);
    // Press and release are queued by hand so that one pass handles both and paints the wall. The
    // click helper could run further passes, and the moment between drawing and showing would be
    // missed.
    pushMouseButton(SDL_MOUSEBUTTONDOWN);
    pushMouseButton(SDL_MOUSEBUTTONUP);
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::NextPass)
        << "the wall is drawn, not shown";
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::Input) << "the wall is shown";

    placeStart(1, 1);
    placeGoal(5, 1);
    SteppedClock::now = 20000;
    clickGo();
    // These passes show what the click drew. Until that is done the loop asks for the next pass
    // rather than for a tick count.
    input.idlePasses(2);
    const LoopWait timed = demo::demoFrameWait();
    ASSERT_EQ(timed.kind, LoopWait::Kind::Ticks);
    EXPECT_EQ(timed.ticks, 20100u) << "a step 100 ms after Go!";
    const std::int32_t full = stepLog.count;
    // One millisecond short of the due time: 99 ms since Go! must not be enough for a step.
    SteppedClock::now = 20099;
    input.idlePasses(3);
    EXPECT_EQ(stepLog.count, full) << "nothing before the tick count it waits for";
    SteppedClock::now = 20100;
    ASSERT_TRUE(demo::runFrame());
    EXPECT_EQ(stepLog.count, full - 1) << "the step at it";
    EXPECT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::NextPass)
        << "the step is drawn, not shown";

    // Steps in every pass while the delay is negative.
    appState.stepDelay = -2;
    ASSERT_TRUE(demo::runFrame());
    // A negative delay gives no tick count to wait for, so the loop has to ask for the next pass
    // at once while records remain.
    EXPECT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::NextPass);
    playToTheEnd();
    input.idlePasses(2);
    EXPECT_EQ(demo::demoFrameWait().kind, LoopWait::Kind::Input) << "the path is shown";
}
