// One pass of the pathfinding demos' main loop.
#pragma once

// Shows the previous frame, handles at most one event, advances the playback and draws the
// next frame. False when the event was SDL_QUIT: the pass ends there and the program with it.
bool runFrame();
