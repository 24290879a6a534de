// The pathfinding demos' application state: start, goal, brush, playback pace and mode flags.
#pragma once

#include <cstdint>

struct AppState {
    std::int32_t startX = -1;  // -1 = not placed
    std::int32_t startY = -1;
    std::int32_t goalX = -1;
    std::int32_t goalY = -1;
    float brush = 1.0f;  // terrain weight that painting writes, 1.0 to 10.0
    // >= 0: least milliseconds between two played steps; -n: n steps in every frame.
    std::int32_t stepDelay = 100;
    std::uint32_t lastStepTime = 0;  // tick count of the last timed step
    std::uint8_t searchRunning = 0;  // the log of a search is being played back
    std::uint8_t pathShown = 0;      // playback has finished and the path is drawn
    std::uint8_t mouseHeld = 0;
    std::uint8_t wallMode = 0;  // the current stroke paints walls
};

extern AppState appState;

namespace demo {

// Gives every field its initial value; start-up calls it, and so does every test.
void resetAppState();

}  // namespace demo
