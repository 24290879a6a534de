// One pass of the pathfinding demos' main loop.
#pragma once

#include "main_loop.h"

namespace demo {

// Shows the frame the previous pass drew, handles every waiting event in queue order, advances
// the playback and draws the next frame, unless it would be exactly the picture already drawn.
// False when an event was SDL_QUIT: the pass ends there and the program with it.
bool runFrame();

// What the loop waits for after a pass: the next pass while a drawing waits to be shown or the
// playback steps in every pass, the next timed step while it plays, otherwise an input.
LoopWait demoFrameWait();

// Start-up calls it after its first drawAll: the first pass shows that, then draws in full.
void resetDemoFrame();

// The next pass draws in full, as after the window was uncovered.
void invalidateDemoFrame();

}  // namespace demo
