// stealth_demo: paint a terrain map, place an agent and a goal, and watch the agent walk its
// A* route; the map lives in the file "map" of the working directory.
#include "standard_streams.h"
#include "stealth_game.h"

int main(int /*argc*/, char* /*argv*/[]) {
    demo::openClosedStandardStreams();
    if (!stealth::startStealthGame()) {
        return 1;
    }
    stealth::saveMapAtUnfinishedExit();
    return stealth::runStealthLoop();
}
