// How the pathfinding demos handle one event: the Screen's share of it, then the editing of
// demoGrid (painting, brush digits, start and goal, Escape).
#pragma once

union SDL_Event;

namespace demo {

// Handles a mouse button, motion or key event; every other type is ignored, SDL_QUIT included
// (the main loop ends on it before it gets here).
void handleEvent(const SDL_Event& event);

}  // namespace demo
