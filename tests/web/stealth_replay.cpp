// The stealth demo driven headless through a session script, writing the pictures and the
// saved map that the page in the browser must give for the same script.
//
// Usage: stealth_demo_replay SCRIPT OUTPUT_FOLDER [START_MAP [BYTES]]
// Run in a scratch folder. The program starts with the first BYTES (all when not given) of
// START_MAP as its "map", or without a map.
#include "session_replay.h"

#include "file_bytes.h"
#include "stealth_game.h"
#include "stealth_state.h"
#include "stepped_clock.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void placeStartMap(const char* path, long bytes) {
    std::vector<std::uint8_t> map = test_support::readFileBytes(path);
    if (map.empty() && !std::filesystem::exists(path)) {
        web_session::fail(std::string("cannot read ") + path);
    }
    if (bytes >= 0 && static_cast<std::size_t>(bytes) < map.size()) {
        map.resize(static_cast<std::size_t>(bytes));
    }
    if (!test_support::writeFileBytes("map", map)) {
        web_session::fail("cannot write the start map");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        web_session::fail("usage: stealth_demo_replay SCRIPT OUTPUT_FOLDER [START_MAP [BYTES]]");
    }
    std::filesystem::remove("map");
    if (argc >= 4) {
        placeStartMap(argv[3], argc == 5 ? std::atol(argv[4]) : -1);
    }
    if (!stealth::startStealthGame()) {
        web_session::fail("start-up failed");
    }
    test_support::SteppedClock::install(0);
    const web_session::Program program{stealth::runStealthFrame, stealth::finishStealthGame,
                                       [] { return walking; }, [] { return videoSurface; }};
    web_session::Replay(program, argv[2]).run(argv[1]);
    SDL_Quit();
    return 0;
}
