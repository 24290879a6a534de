// Start-up of the pathfinding demos' window, and the release of what it made.
#pragma once

#include "button.h"

#include <cstddef>

// One button of the row along the bottom of the window, drawn from "gbup.bmp" and "gbdown.bmp".
struct ButtonRow {
    int x;
    const char* label;
    ClickCallback action;
};

// What differs between the programs that open this window: its caption, its size and its row
// of buttons.
struct WindowLayout {
    const char* caption;
    int width;
    int height;
    const ButtonRow* buttons;
    std::size_t buttonCount;
};

namespace demo {

// Runs start-up in its fixed order: SDL, Unicode keys, caption, SDL_ttf, the Screen, the font,
// the buttons, the cell bitmaps, the grid's resets, SDL_Quit at exit, the first drawAll.
// When something cannot start or an asset cannot be loaded it writes one line on stderr, such as
// "astar_demo: cannot load 'gbup.bmp' from the working directory: <SDL error>", undoes what it
// had made and returns false.
bool startWindow(const char* programName, const WindowLayout& layout);

// startWindow with the demos' 800 x 600 window, their caption and the four buttons.
bool startDemo(const char* programName);

// Frees the Screen and the cell bitmaps and stops SDL_ttf and SDL. The programs never call it
// after a good start-up (all of it goes with the process); tests do, to start the demo again.
void shutdownDemo();

}  // namespace demo
