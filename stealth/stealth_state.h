// The stealth demo's program-wide state: the agent, the goal, the brush and the input flags.
#pragma once

#include "terrain_map.h"

#include <cstdint>

struct SDL_Surface;

// The map's cells of 8 x 8 pixels fill the 800 x 600 window exactly.
constexpr std::int32_t kMapCellSize = 8;
constexpr int kWindowWidth = kMapWidth * kMapCellSize;
constexpr int kWindowHeight = kMapHeight * kMapCellSize;

// The window's surface, drawn on directly.
extern SDL_Surface* videoSurface;

// The agent's and the goal's cells; -1 = not placed.
extern std::int32_t agentX;
extern std::int32_t agentY;
extern std::int32_t goalX;
extern std::int32_t goalY;

// What painting writes into terrainCost.
extern float brush;

// The mouse paints the map.
extern bool editMode;

// A mouse button is down.
extern bool mouseHeld;

// The current stroke paints walls.
extern bool wallMode;

// The agent follows the route.
extern bool walking;

// Tick count (ms) of the last walk step, or of the end of the last planning.
extern std::uint32_t lastStepTime;

namespace stealth {

// Puts every variable above but videoSurface, which start-up sets, back to its initial value.
void resetStealthState();

}  // namespace stealth
