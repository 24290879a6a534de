// search_explorer driven headless through a session script, writing the pictures its page in
// the browser must show for the same script.
//
// Usage: search_explorer_replay SCRIPT OUTPUT_FOLDER [GRID_FOLDER]   (in a folder holding the
// assets; with GRID_FOLDER, grid.txt is opened and saved there)
#include "session_replay.h"

#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "screen.h"
#include "stepped_clock.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        web_session::fail("usage: search_explorer_replay SCRIPT OUTPUT_FOLDER [GRID_FOLDER]");
    }
    // As the window starts without --grid.
    if (!explorer::startExplorerWindow("search_explorer")) {
        web_session::fail("start-up failed");
    }
    // The assets are read at start-up; the grid file is looked for afterwards.
    const std::filesystem::path output = std::filesystem::absolute(argv[2]);
    if (argc == 4) {
        std::filesystem::current_path(argv[3]);
    }
    // The window's state, owned here as the application owns it.
    static explorer::ExplorerState explorerState;
    explorer::resetExplorerState(explorerState, "grid.txt");
    explorer::attachWindowState(&explorerState);
    test_support::SteppedClock::install(0);
    const web_session::Program program{[] { return explorer::explorerPass(explorerState); },
                                       nullptr, [] { return explorerState.playing; },
                                       [] { return demoScreen->surface; }};
    web_session::Replay(program, output).run(std::filesystem::absolute(argv[1]));
    demo::shutdownDemo();
    return 0;
}
