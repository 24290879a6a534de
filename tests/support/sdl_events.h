// Pushes the events a person's input makes, for tests that drive a program's loop headless.
// Events pushed with SDL_PushEvent do not move the pointer: warp it first. Their own
// coordinates are left 0, since the programs read the pointer, not the event.
#pragma once

#include <SDL.h>

inline void pushMouseButton(Uint8 type, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// A move of the pointer by (xrel, yrel), as a real pointer reports it; a warp's own motion
// event says nothing of how far it went on the dummy driver.
inline void pushPointerMotion(int xrel, int yrel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.xrel = static_cast<Sint16>(xrel);
    event.motion.yrel = static_cast<Sint16>(yrel);
    SDL_PushEvent(&event);
}

inline void pushKeyEvent(Uint8 type, SDLKey sym, Uint16 unicode, SDLMod mod) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.keysym.unicode = type == SDL_KEYDOWN ? unicode : 0;
    SDL_PushEvent(&event);
}

// A key tapped: its press and right behind it its release, as a quick press comes. The
// programs act on the press; the release waiting behind it shows the press is a real one.
inline void pushKey(SDLKey sym, Uint16 unicode, SDLMod mod = KMOD_NONE) {
    pushKeyEvent(SDL_KEYDOWN, sym, unicode, mod);
    pushKeyEvent(SDL_KEYUP, sym, unicode, mod);
}

// A press alone of a key that is not down: the repeat that the SDL 1.2 compatibility library
// goes on making after a quick tap was let go.
inline void pushStaleKeyRepeat(SDLKey sym, Uint16 unicode) {
    pushKeyEvent(SDL_KEYDOWN, sym, unicode, KMOD_NONE);
}

inline void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// What SDL queues when the window has been uncovered and must be shown again.
inline void pushExpose() {
    SDL_Event event{};
    event.type = SDL_VIDEOEXPOSE;
    SDL_PushEvent(&event);
}

// Queues a flood of pointer moves, as a fast mouse makes between two passes, that still
// leaves room behind it for a few more events: SDL 1.2's queue holds 128.
inline void pushPointerFlood() {
    constexpr int kMovesThatFitTheQueue = 100;
    for (int i = 0; i < kMovesThatFitTheQueue; ++i) {
        SDL_WarpMouse(static_cast<Uint16>(100 + i % 300), static_cast<Uint16>(100 + i % 200));
    }
}
