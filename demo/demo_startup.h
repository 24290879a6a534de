// Start-up of the pathfinding demos, and the release of what it made.
#pragma once

// Runs start-up in its fixed order: SDL, Unicode keys, caption, SDL_ttf, the Screen, the font,
// the four buttons, the cell bitmaps, the grid's resets, SDL_Quit at exit, the first drawAll.
// When something cannot start or an asset cannot be loaded it writes one line on stderr, such as
// "astar_demo: cannot load 'gbup.bmp' from the working directory: <SDL error>", undoes what it
// had made and returns false.
bool startDemo(const char* programName);

// Frees the Screen and the cell bitmaps and stops SDL_ttf and SDL. The programs never call it
// after a good start-up (all of it goes with the process); tests do, to start the demo again.
void shutdownDemo();
