// Input for the scripted leak-check sessions: the pointer placed with SDL_WarpMouse, mouse and
// key events pushed into SDL's queue, and the program's own loop pass run until the queue is
// empty, so each action is handled before the next is made, as a person's input is.
#pragma once

#include "sdl_events.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace leak_session {

// The program's loop pass; false when it polled a quit event.
using FramePass = bool (*)();

// A session that goes astray proves nothing about leaks, so every step is checked.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "leak session: %s\n", what);
        std::exit(1);
    }
}

inline bool eventsWaiting() {
    SDL_PumpEvents();
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

inline void settle(FramePass pass) {
    for (int frame = 0; frame < 1000 && eventsWaiting(); ++frame) {
        require(pass(), "the program quit in the middle of the session");
    }
    require(!eventsWaiting(), "events keep coming");
}

inline void moveTo(FramePass pass, int x, int y) {
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    settle(pass);
}

inline void pushButton(FramePass pass, Uint8 type) {
    pushMouseButton(type);
    settle(pass);
}

inline void click(FramePass pass, int x, int y) {
    moveTo(pass, x, y);
    pushButton(pass, SDL_MOUSEBUTTONDOWN);
    pushButton(pass, SDL_MOUSEBUTTONUP);
}

// A stroke from one point to another along a line of pointer positions.
inline void drag(FramePass pass, int x1, int y1, int x2, int y2, int steps) {
    moveTo(pass, x1, y1);
    pushButton(pass, SDL_MOUSEBUTTONDOWN);
    for (int i = 1; i <= steps; ++i) {
        moveTo(pass, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    }
    pushButton(pass, SDL_MOUSEBUTTONUP);
}

inline void type(FramePass pass, char typed) {
    pushKey(static_cast<SDLKey>(typed), static_cast<Uint16>(typed));
    settle(pass);
}

inline void typeAt(FramePass pass, int x, int y, char typed) {
    moveTo(pass, x, y);
    type(pass, typed);
}

}  // namespace leak_session
