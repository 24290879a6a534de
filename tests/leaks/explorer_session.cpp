// search_explorer's whole life under the leak checker: its start-up, a learner's session (a wall
// and weights painted, start and goal, each key button, stepping back and forth, playing to the
// end, searches side by side, a save, a refused open and an open), then Escape and the
// program's own exit path.
// The playback runs on a stepped clock.
#include "app_state.h"
#include "cell_centre.h"
#include "demo_grid.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "file_bytes.h"
#include "session_input.h"
#include "stepped_clock.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>

namespace {

using namespace leak_session;
// The window's state, owned here as the application owns it.
explorer::ExplorerState explorerState;
using test_support::SteppedClock;

constexpr int kButtonRowY = 560;
constexpr int kKeyButtons[] = {10, 140, 270};

using test_support::centre;

// A pass one playback pace after the last: each takes the playback one record on.
bool playFrame() {
    SteppedClock::now += static_cast<std::uint32_t>(explorer::kPaces[explorerState.paceIndex]);
    return explorer::explorerPass(explorerState);
}

}  // namespace

int main() {
    require(explorer::startExplorerWindow("search_explorer"), "start-up failed");
    explorer::resetExplorerState(explorerState, "grid.txt");
    explorer::attachWindowState(&explorerState);
    SteppedClock::install(0);
    const test_support::FrameDriver input =
        driverOf([] { return explorer::explorerPass(explorerState); });

    input.type('9');
    input.drag(centre(6), centre(0), centre(6), centre(12), 12);
    input.type('5');
    input.drag(centre(3), centre(14), centre(20), centre(14), 17);
    input.type('0');
    input.typeAt(centre(2), centre(3), 's');
    input.typeAt(centre(25), centre(6), 'g');
    require(appState.startX == 2 && appState.goalX == 25, "start or goal not placed");

    for (int x : kKeyButtons) {
        input.click(x, kButtonRowY);
        require(explorerState.hasTrace && explorerState.trace.summary.reached,
                "a key button found no path");
    }
    for (SDLKey key : {SDLK_HOME, SDLK_RIGHT, SDLK_PAGEDOWN, SDLK_LEFT, SDLK_PAGEUP, SDLK_END}) {
        input.key(key, 0);
    }
    input.moveTo(centre(4), centre(4));

    input.key(SDLK_HOME, 0);
    for (int faster = 0; faster < 6; ++faster) {
        input.type('+');
    }
    input.key(SDLK_SPACE, ' ');
    const auto records = static_cast<int>(explorerState.trace.steps.size()) - explorerState.step;
    driverOf(playFrame).passesUntil([] { return !explorerState.playing; }, records,
                                    "playing did not take one pass a record");
    require(explorerState.step == static_cast<std::int32_t>(explorerState.trace.steps.size()),
            "playing stopped before the end");

    // Searches side by side, stepped by records and by cells closed, and back to one.
    input.type('v');
    require(explorerState.comparing && explorerState.comparedTraces.size() == 4,
            "v did not show the searches side by side");
    for (SDLKey key : {SDLK_HOME, SDLK_PAGEDOWN, SDLK_b, SDLK_LEFT, SDLK_END}) {
        input.key(key, 0);
    }
    input.type('v');
    require(!explorerState.comparing, "v did not go back to one search");

    input.type('w');
    require(explorerState.message == "Saved grid.txt", "the grid was not saved");
    input.type('o');
    require(explorerState.message == "Opened grid.txt", "the saved grid did not open");
    require(test_support::writeFileText("grid.txt", "start 0 0\n"), "cannot spoil the grid file");
    input.type('o');
    require(!explorerState.message.empty() && explorerState.message[0] == 'g',
            "the spoilt grid file was not refused");
    std::remove("grid.txt");

    // Painting drops the trace; the program ends with none.
    input.click(centre(10), centre(10));
    pushKey(SDLK_ESCAPE, 27);
    while (explorer::explorerPass(explorerState)) {
    }
    return 0;
}
