// The demos' pass draws only when the picture can have changed: through a whole session every
// pass, drawn or skipped, leaves exactly the picture of a full redraw, and the passes that
// change nothing drawn are really skipped, until the window is uncovered.
#include "demo_app.h"

#include "app_state.h"
#include "demo_fixture.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "frame_driver.h"
#include "full_redraw.h"
#include "grid_renderer.h"
#include "screen.h"
#include "sdl_events.h"
#include "stepped_clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using test_support::markerStands;
using test_support::putMarker;
using test_support::SteppedClock;

// Window pixels. The grid's 20 rows of 24 end at y 480, so the button row and the marker both lie
// below it.
constexpr int kButtonRowY = 560;
constexpr int kGoX = 10;
constexpr int kFasterX = 270;
constexpr int kClearX = 400;
// A pixel of the background beside the buttons, which every full redraw paints white.
constexpr int kMarkerX = 700;
constexpr int kMarkerY = 520;

// Names the running step in failure messages. It is a global because the driver calls checkedFrame
// without arguments.
std::string currentStep;

// The reference picture: the screen first and the grid after it, so that the screen's drawing does
// not cover the cells.
void fullRedraw() {
    demoScreen->drawAll();
    drawGrid();
}

// The pass, followed by the proof that what it left is the full redraw's picture.
bool checkedFrame() {
    // The pass runs before the comparison, so the surface is judged as the pass left it. Once
    // runFrame returns false there is no comparison.
    const bool goesOn = runFrame();
    if (goesOn) {
        test_support::expectFullRedrawPicture(demoScreen->surface, fullRedraw, currentStep);
    }
    return goesOn;
}

// Both drivers feed the same input and run the same pass, but this one compares the picture after
// each. The marker test needs the plain one, as a full redraw made for comparison would paint over
// the marker.
const test_support::FrameDriver checked(checkedFrame,
                                        [](const char* what) { ADD_FAILURE() << what; });
const test_support::FrameDriver plain(runFrame, [](const char* what) { ADD_FAILURE() << what; });

// Pixel at the middle of a cell, for either axis: cell 3 gives 3 * 24 + 12 = 84.
int centre(int cell) {
    return cell * kCellSize + kCellSize / 2;
}

class DemoRedraw : public ::testing::Test {
protected:
    // The order matters: the asset directory must be the working directory before the demo starts,
    // and the stepped clock goes in after the reset, which sets tickSource to SDL_GetTicks.
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        ASSERT_TRUE(startDemo("astar_demo"));
        SteppedClock::install(10000);
    }

    // Also runs when the start-up assertion in SetUp fails. The scratch directory goes last, after
    // the demo has shut down.
    void TearDown() override {
        shutdownDemo();
        demo_test::resetProgramState();
        assets_.reset();
    }

private:
    // Held by pointer so that SetUp and TearDown decide when the working directory changes.
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

// The steps form one session, each starting from the state the previous one left, so their order
// is part of the test.
TEST_F(DemoRedraw, EveryPassLeavesThePictureOfAFullRedraw) {
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"the first passes", [] { checked.idlePasses(3); }},
        {"a click paints a cell", [] { checked.click(centre(3), centre(4)); }},
        {"a wall stroke",
         [] {
             checked.key(SDLK_9, '9');
             checked.moveTo(centre(6), centre(0));
             checked.press();
             // Moves down column 6 one cell at a time with the button held, from y 12 to y 156.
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
             // The clock advances 50 per round against a delay of 100, so the checked passes fall
             // both between playback steps and on them.
             appState.stepDelay = 100;
             checked.click(kGoX, kButtonRowY);
             for (int i = 0; i < 12; ++i) {
                 checked.idlePasses(2);
                 SteppedClock::now += 50;
             }
         }},
        {"a fast playback to the path",
         [] {
             appState.stepDelay = -3;
             // The limit turns a playback that never finishes into a failure with a message
             // instead of an endless loop.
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
    };
    for (const Step& step : steps) {
        // Set before the step acts, since the comparisons happen inside it.
        currentStep = step.what;
        step.act();
    }
}

// A marker on the background survives skipped passes and is painted white by a full redraw, so
// whether it still stands tells if any pass of the case drew. The cases build on each other: the
// release needs the press before it, and the repeated digit needs the first.
TEST_F(DemoRedraw, PassesThatChangeNothingDrawnDrawNothingUntilTheWindowIsUncovered) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool redraws;
    };
    const Case cases[] = {
        {"idle passes", [] { plain.idlePasses(5); }, false},
        {"a move without a button", [] { plain.moveTo(centre(9), centre(9)); }, false},
        {"a click that paints a cell as it already is", [] { plain.click(centre(9), centre(9)); },
         false},
        {"a button pressed",
         [] {
             plain.moveTo(kFasterX, kButtonRowY);
             plain.press();
         },
         true},
        {"the button let go", [] { plain.release(); }, true},
        {"the window uncovered",
         [] {
             pushExpose();
             plain.settle();
         },
         true},
        {"a brush digit", [] { plain.key(SDLK_7, '7'); }, true},
        {"the same digit again", [] { plain.key(SDLK_7, '7'); }, false},
        {"a timed playback between its steps",
         [] {
             plain.moveTo(centre(1), centre(1));
             plain.key(SDLK_s, 's');
             plain.moveTo(centre(20), centre(15));
             plain.key(SDLK_g, 'g');
             plain.click(kGoX, kButtonRowY);
             plain.idlePasses(2);
             // Setting start and goal and pressing the button draw and wipe the marker, so a new
             // one is placed to judge only the passes that follow.
             putMarker(demoScreen->surface, kMarkerX, kMarkerY);
             // Too little time for the next playback step; the following case adds 100, making 140
             // since the marker, and expects a draw.
             SteppedClock::now += 40;
             plain.idlePasses(3);
         },
         false},
        {"a timed playback at its step",
         [] {
             SteppedClock::now += 100;
             plain.idlePasses(1);
         },
         true},
    };
    // Lets the drawing due after start-up happen before the first marker goes in; otherwise the
    // idle case would count it.
    plain.idlePasses(2);
    for (const Case& c : cases) {
        putMarker(demoScreen->surface, kMarkerX, kMarkerY);
        c.act();
        // True when the marker is gone, meaning at least one pass drew; it does not tell how many.
        EXPECT_EQ(!markerStands(demoScreen->surface, kMarkerX, kMarkerY), c.redraws) << c.what;
    }
}

}  // namespace
