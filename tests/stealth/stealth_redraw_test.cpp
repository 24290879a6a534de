// The stealth demo's pass draws and shows the map only when it can have changed: through a
// whole session every pass, drawn or skipped, leaves exactly the picture of a full redraw, and
// the passes that change nothing drawn are really skipped, until the window is uncovered.
#include "stealth_game.h"

#include "frame_driver.h"
#include "full_redraw.h"
#include "map_renderer.h"
#include "scratch_dir.h"
#include "sdl_events.h"
#include "stealth_state.h"
#include "stepped_clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using test_support::markerStands;
using test_support::putMarker;
using test_support::SteppedClock;

// A pixel of a cell that nothing in these tests paints or visits.
constexpr int kMarkerX = 795;
constexpr int kMarkerY = 595;

// checkedFrame is called without arguments, so the running step's name reaches it through this
// global. The first test sets it before each act, and a picture mismatch is then reported under
// that step.
std::string currentStep;

// The pass, followed by the proof that what it left is the full redraw's picture.
bool checkedFrame() {
    const bool goesOn = runStealthFrame();
    // A pass that returns false is not compared; its result still goes back to the driver.
    if (goesOn) {
        test_support::expectFullRedrawPicture(videoSurface, drawMap, currentStep);
    }
    return goesOn;
}

const test_support::FrameDriver checked(checkedFrame,
                                        [](const char* what) { ADD_FAILURE() << what; });
// The second test watches a single marker pixel, so its driver runs the bare pass, with no picture
// comparison in between.
const test_support::FrameDriver plain(runStealthFrame,
                                      [](const char* what) { ADD_FAILURE() << what; });

// Turns a cell into a pixel inside it: cell (20, 10) becomes 20 * kMapCellSize + 3 and 10 *
// kMapCellSize + 5. The offsets stay within the cell as long as a cell is wider than 3 and higher
// than 5 pixels.
void pointAt(const test_support::FrameDriver& driver, std::int32_t x, std::int32_t y) {
    driver.moveTo(x * kMapCellSize + 3, y * kMapCellSize + 5);
}

class StealthRedraw : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(startStealthGame());
        SteppedClock::install(1000);
    }
    void TearDown() override { SDL_Quit(); }

    // As a member it is built before SetUp starts the game and destroyed after TearDown.
    test_support::ScratchDir dir;
};

// The steps form one session, each starting from the state the last one left: the wall stroke does
// not type 'd' again because edit mode is still on. The loop holds no expectation itself; the
// checks happen in checkedFrame, pass by pass.
TEST_F(StealthRedraw, EveryPassLeavesThePictureOfAFullRedraw) {
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"the first passes", [] { checked.idlePasses(3); }},
        {"a stroke in edit mode",
         [] {
             checked.type('d');
             checked.type('3');
             pointAt(checked, 20, 10);
             checked.press();
             for (int x = 21; x <= 30; ++x) {
                 pointAt(checked, x, 10);
             }
             checked.release();
         }},
        {"a wall stroke",
         [] {
             checked.type('5');
             pointAt(checked, 25, 5);
             checked.press();
             // The column runs from row 5 to row 9 and ends right above the first stroke, which
             // lies in row 10.
             for (int y = 6; y <= 9; ++y) {
                 pointAt(checked, 25, y);
             }
             checked.release();
         }},
        {"agent and goal",
         [] {
             pointAt(checked, 10, 12);
             checked.type('s');
             pointAt(checked, 40, 12);
             checked.type('g');
         }},
        {"the walk",
         [] {
             checked.type(' ');
             // The clock advances 20 * 250 = 5000 in all. The other test sees no step after 300
             // and one after 500, so a single advance of 250 is too short for a step and two are
             // enough: passes with and without a step are both compared.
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
    };
    for (const Step& step : steps) {
        currentStep = step.what;
        step.act();
    }
}

TEST_F(StealthRedraw, PassesThatChangeNothingDrawnDrawNothingUntilTheWindowIsUncovered) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool redraws;
    };
    // The order matters. The click at (100, 100) comes three times: before 'd' it paints nothing,
    // after 'd' and '2' it changes the cell, and repeated it finds the cell already painted.
    const Case cases[] = {
        {"idle passes", [] { plain.idlePasses(5); }, false},
        {"a click outside edit mode", [] { plain.click(100, 100); }, false},
        {"d, which changes nothing drawn", [] { plain.type('d'); }, false},
        {"a level key", [] { plain.type('2'); }, false},
        {"a click that paints", [] { plain.click(100, 100); }, true},
        {"the same click again", [] { plain.click(100, 100); }, false},
        {"the window uncovered",
         [] {
             pushExpose();
             plain.settle();
         },
         true},
        {"the agent placed", [] { plain.typeAt(200, 200, 's'); }, true},
        {"a walk between its steps",
         [] {
             plain.typeAt(400, 200, 'g');
             plain.type(' ');
             // Placing the goal and starting the walk may draw, which would wipe the marker set by
             // the loop. It is set again here so that the case judges just the three passes after
             // it.
             putMarker(videoSurface, kMarkerX, kMarkerY);
             SteppedClock::now += 300;
             plain.idlePasses(3);
         },
         false},
        {"a walk at its step",
         [] {
             // Together with the 300 of the case before, this makes 500 since the walk began.
             SteppedClock::now += 200;
             plain.idlePasses(1);
         },
         true},
    };
    // Gets the drawing of the first passes out of the way, so that the idle case starts from a
    // picture already shown.
    plain.idlePasses(2);
    for (const Case& c : cases) {
        putMarker(videoSurface, kMarkerX, kMarkerY);
        c.act();
        // A redraw paints over the marker and a skipped pass leaves it, so a missing marker means
        // that the map was drawn.
        EXPECT_EQ(!markerStands(videoSurface, kMarkerX, kMarkerY), c.redraws) << c.what;
    }
}

}  // namespace
