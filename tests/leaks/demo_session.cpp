// A pathfinding demo's whole life under the leak checker: its start-up, a scripted session of
// the input a person gives it (walls and weights painted, start and goal, the pace buttons, Go!
// with the playback to its end, Go! again during a playback, Clear), then Escape and the
// program's own exit path with its atexit handlers. Built once per variant; the working
// directory must hold the run folder's assets.
#include "app_state.h"
#include "cell_centre.h"
#include "demo_app.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "session_input.h"
#include "step_log.h"

#include <SDL.h>

#include <cstdint>

namespace {

using namespace leak_session;

constexpr int kButtonRowY = 560;
constexpr int kGoX = 10;
constexpr int kSlowerX = 150;
constexpr int kFasterX = 270;
constexpr int kClearX = 400;
// Steps per frame the playback is sped up to, so the session takes seconds, not minutes.
constexpr std::int32_t kStepsPerFrame = 25;

using test_support::centre;

void playToTheEnd(const test_support::FrameDriver& input) {
    input.passesUntil([] { return appState.pathShown != 0; }, 100000, "the playback never ended");
    require(appState.pathShown == 1 && appState.searchRunning == 0, "the playback never ended");
}

}  // namespace

int main() {
    require(demo::startDemo(PATHDEMO_PROGRAM_NAME), "start-up failed");
    const test_support::FrameDriver input = driverOf(demo::runFrame);

    // A wall down column 6 and a stroke of weight 5 across it.
    input.type('9');
    input.drag(centre(6), centre(0), centre(6), centre(12), 12);
    input.type('4');
    input.drag(centre(3), centre(14), centre(20), centre(14), 17);
    require(demoGrid.at(6, 5).walkable == 0 && demoGrid.at(10, 14).terrainCost == 5.0f,
            "painting did not reach the grid");
    input.type('0');

    input.typeAt(centre(2), centre(3), 's');
    input.typeAt(centre(25), centre(6), 'g');
    require(appState.startX == 2 && appState.goalX == 25, "start or goal not placed");

    input.click(kSlowerX, kButtonRowY);
    while (appState.stepDelay > -kStepsPerFrame) {
        input.click(kFasterX, kButtonRowY);
    }

    // Go! twice: the second log goes behind the records still waiting. Clear is refused then.
    input.click(kGoX, kButtonRowY);
    require(appState.searchRunning == 1 && stepLog.count > 0, "Go! started no playback");
    input.click(kGoX, kButtonRowY);
    input.click(kClearX, kButtonRowY);
    playToTheEnd(input);
    require(demoGrid.at(25, 6).parentX != -1, "the search found no path to the goal");

    input.click(kClearX, kButtonRowY);
    require(appState.pathShown == 0 && demoGrid.at(25, 6).parentX == -1, "Clear left the path");

    // The program ends in the middle of a playback, with records left in the log.
    input.click(kGoX, kButtonRowY);
    require(stepLog.count > 0, "the last Go! logged nothing");
    pushKey(SDLK_ESCAPE, 27);
    while (demo::runFrame()) {
    }
    return 0;
}
