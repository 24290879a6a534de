// The four button actions of the pathfinding demos, run from inside the Screen's mouseUp.
#pragma once

// With start and goal placed: runs the search, clears the marks and starts the playback.
// Pressed during a playback, the new log goes behind the records still waiting.
void onGo();
// One step per frame more (negative pace) or 50 ms more between steps.
void onSlower();
// 50 ms less between steps, and below 0 one step per frame more.
void onFaster();
// Clears the marks and the path of a finished search; does nothing during a playback.
void onClear();
