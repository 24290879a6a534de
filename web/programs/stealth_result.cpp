// What the stealth page reads of the agent's walk, for those who cannot see the picture.
#include "route_planner.h"
#include "stealth_state.h"

#include <emscripten.h>

#include <cstdio>

namespace {

char resultLine[120];

}  // namespace

// Empty until a route has been planned.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_resultText() {
    resultLine[0] = '\0';
    if (!walking) {
        return resultLine;
    }
    if (routeX.count > 0) {
        std::snprintf(resultLine, sizeof resultLine, "Walking: %d cells to the goal.",
                      static_cast<int>(routeX.count));
    } else if (agentX == goalX && agentY == goalY) {
        std::snprintf(resultLine, sizeof resultLine, "Arrived: the agent is on the goal.");
    } else {
        std::snprintf(resultLine, sizeof resultLine,
                      "No route: the goal cannot be reached, and the agent stays.");
    }
    return resultLine;
}
