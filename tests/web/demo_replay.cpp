// A pathfinding demo driven headless through a session script, writing the pictures the page
// in the browser must show for the same script.
//
// Usage: <program>_replay SCRIPT OUTPUT_FOLDER   (in a folder holding the assets)
#include "session_replay.h"

#include "app_state.h"
#include "demo_app.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "screen.h"
#include "stepped_clock.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        web_session::fail("usage: replay SCRIPT OUTPUT_FOLDER");
    }
    if (!demo::startDemo(PATHDEMO_PROGRAM_NAME)) {
        web_session::fail("start-up failed");
    }
    test_support::SteppedClock::install(0);
    const web_session::Program program{demo::runFrame, nullptr,
                                       [] { return appState.searchRunning != 0; },
                                       [] { return demoScreen->surface; }};
    web_session::Replay(program, argv[2]).run(argv[1]);
    demo::shutdownDemo();
    return 0;
}
