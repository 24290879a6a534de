// What a pathfinding demo's page reads of its result, for those who cannot see the picture:
// one line saying how the search went, made from the state the picture is drawn from.
#include "app_state.h"
#include "demo_grid.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>

namespace {

char resultLine[160];

int countCells(std::uint8_t Cell::*mark) {
    int count = 0;
    for (std::int32_t i = 0; i < kGridWidth * kGridHeight; ++i) {
        count += demoGrid.cells[i].*mark == 1 ? 1 : 0;
    }
    return count;
}

// The steps from the goal back to the start along the parent links, or -1 when the links do
// not lead there (the same bound as the picture's path).
int pathSteps() {
    std::int32_t x = appState.goalX;
    std::int32_t y = appState.goalY;
    int steps = 0;
    while (x != appState.startX || y != appState.startY) {
        if (!demoGrid.contains(x, y) || steps >= kGridWidth * kGridHeight) {
            return -1;
        }
        const Cell& cell = demoGrid.at(x, y);
        x = cell.parentX;
        y = cell.parentY;
        ++steps;
    }
    return steps;
}

}  // namespace

// Empty while nothing has been searched.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_resultText() {
    resultLine[0] = '\0';
    const int closed = countCells(&Cell::closed);
    if (appState.searchRunning == 1) {
        std::snprintf(resultLine, sizeof resultLine, "Searching: %d cells closed so far.", closed);
    } else if (appState.pathShown == 1) {
        const int steps = demoGrid.contains(appState.goalX, appState.goalY) &&
                                  demoGrid.at(appState.goalX, appState.goalY).parentX != -1
                              ? pathSteps()
                              : -1;
        if (steps > 0) {
            std::snprintf(resultLine, sizeof resultLine,
                          "Search finished: a path of %d moves, cost %.2f; %d cells closed, "
                          "%d open.",
                          steps,
                          static_cast<double>(demoGrid.at(appState.goalX, appState.goalY).pathCost),
                          closed, countCells(&Cell::open));
        } else {
            std::snprintf(resultLine, sizeof resultLine,
                          "Search finished: the goal was not reached; %d cells closed.", closed);
        }
    }
    return resultLine;
}
