// stealth_demo's whole life under the leak checker: start-up with the map of the working
// directory, a scripted session (every level and a wall painted in edit mode, agent and goal,
// Space and the walk to the goal, a new goal and Space during a walk, Space with the goal cut
// off), then Escape and the program's own loop, which saves the map, and its atexit handlers.
// The walk's pace runs on a stepped clock.
#include "file_bytes.h"
#include "grid.h"
#include "route_planner.h"
#include "session_input.h"
#include "stealth_game.h"
#include "stealth_state.h"
#include "stepped_clock.h"
#include "terrain_map.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace leak_session;

using test_support::SteppedClock;

int centre(int cell) {
    return cell * kMapCellSize + kMapCellSize / 2;
}

bool walkFrame() {
    SteppedClock::now += stealth::kStepInterval;
    return stealth::runStealthFrame();
}

void walkToTheEnd() {
    driverOf(walkFrame).passesUntil([] { return !walking; }, 10000, "the walk never ended");
}

}  // namespace

int main() {
    require(stealth::startStealthGame(), "start-up failed");
    SteppedClock::install(0);
    const test_support::FrameDriver input = driverOf(stealth::runStealthFrame);

    // A band of each level 4 to 20, then a wall down column 50, open at both ends: a press
    // paints nothing, so row 0 stays ground, and the stroke stops at row 69.
    input.type('d');
    for (char digit = '0'; digit <= '4'; ++digit) {
        input.type(digit);
        const int row = 10 + (digit - '0') * 5;
        input.drag(centre(5), centre(row), centre(90), centre(row), 85);
    }
    input.type('5');
    input.drag(centre(50), centre(0), centre(50), centre(69), 70);
    input.type('d');
    require(terrainMap.at(50, 30).walkable == 0 && terrainMap.at(30, 20).terrainCost == 12.0f,
            "painting did not reach the map");

    input.typeAt(centre(10), centre(40), 's');
    input.typeAt(centre(80), centre(12), 'g');
    input.type(' ');
    require(routeX.count > 0, "Space planned no route");
    walkToTheEnd();
    require(agentX == 80 && agentY == 12, "the agent did not reach the goal");

    // A new goal during a walk, and Space again: the old route's nodes go.
    input.typeAt(centre(20), centre(60), 'g');
    input.type(' ');
    driverOf(walkFrame).idlePasses(5);
    input.typeAt(centre(60), centre(5), 'g');
    input.type(' ');
    require(routeX.count > 0, "the second Space planned no route");

    // A goal inside a ring of walls: the planning expands everything and the route is empty.
    input.type('d');
    input.type('5');
    // A press paints nothing, so each stroke starts one cell before the ring.
    input.drag(centre(1), centre(70), centre(6), centre(70), 5);
    input.drag(centre(6), centre(69), centre(6), centre(74), 5);
    input.drag(centre(2), centre(69), centre(2), centre(74), 5);
    input.type('d');
    input.typeAt(centre(4), centre(73), 'g');
    input.type(' ');
    require(routeX.count == 0, "a walled-in goal got a route");
    walkToTheEnd();

    // The program ends in the middle of a walk, with route nodes left in the lists.
    input.typeAt(centre(95), centre(40), 'g');
    input.type(' ');
    require(routeX.count > 0, "the last Space planned no route");
    pushKey(SDLK_ESCAPE, 27);
    stealth::runStealthLoop();

    const std::vector<std::uint8_t> saved = test_support::readFileBytes("map");
    require(saved.size() == kMapFileBytes &&
                std::memcmp(saved.data(), terrainMap.cells, kMapFileBytes) == 0,
            "the saved map is not the map");
    return 0;
}
