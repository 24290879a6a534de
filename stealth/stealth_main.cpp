// stealth_demo: paint a terrain map, place an agent and a goal, and watch the agent walk its
// A* route; the map lives in the file "map" of the working directory.
#include "info_options.h"
#include "standard_streams.h"
#include "stealth_game.h"

namespace {

constexpr const char* kUsage =
    "Usage: stealth_demo [--help | --version]\n"
    "Opens the window \"Stealth Game Demonstration\": paint a terrain map, place an\n"
    "agent and a goal, and watch the agent walk its A* route. The map is read from the\n"
    "file \"map\" in the working directory and saved there at the end.\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char* argv[]) {
    desktop::openClosedStandardStreams();
    int status = 0;
    if (desktop::answerInfoOption(argc, argv, kUsage, status)) {
        return status;
    }
    if (!stealth::startStealthGame()) {
        return 1;
    }
    stealth::saveMapAtUnfinishedExit();
    return stealth::runStealthLoop();
}
