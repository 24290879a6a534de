// What the demos draw with: the Screen and the six cell bitmaps, all made at start-up and kept
// to the end of the process.
#pragma once

struct SDL_Surface;
class Screen;

// Null until start-up has made it.
extern Screen* demoScreen;

// The overlays of a cell's state and the two markers. A null bitmap is simply not drawn.
struct CellBitmaps {
    SDL_Surface* walkable;  // "boxblack.bmp"
    SDL_Surface* open;      // "boxgreen.bmp"
    SDL_Surface* closed;    // "boxblue.bmp"
    SDL_Surface* wall;      // "boxwall.bmp"
    SDL_Surface* start;     // "start.bmp"
    SDL_Surface* goal;      // "goal.bmp"
};

extern CellBitmaps cellBitmaps;
