// The stealth demo's program-wide state and its initial values.
#include "stealth_state.h"

// Defines the globals that input handling, planning and the walk share; each initial value but the
// surface's is repeated in the reset, and the two must agree.
SDL_Surface* videoSurface = nullptr;
std::int32_t agentX = -1;
std::int32_t agentY = -1;
std::int32_t goalX = -1;
std::int32_t goalY = -1;
// The cost of a blank cell; the digit keys give 4 to 24, so once one is typed only a reset brings
// 1 back.
float brush = 1.0f;
bool editMode = false;
bool mouseHeld = false;
bool wallMode = false;
bool walking = false;
std::uint32_t lastStepTime = 0;

void stealth::resetStealthState() {
    agentX = -1;
    agentY = -1;
    goalX = -1;
    goalY = -1;
    brush = 1.0f;
    editMode = false;
    mouseHeld = false;
    wallMode = false;
    walking = false;
    lastStepTime = 0;
}
