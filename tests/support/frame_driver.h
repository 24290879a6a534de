// Drives a program's loop pass as a person's input would: the pointer placed with
// SDL_WarpMouse, mouse and key events pushed into SDL's queue, and passes run until the queue
// is empty, so each action is handled before the next is made. The programs read the pointer
// from SDL's mouse state, not from the events.
#pragma once

#include "sdl_events.h"

#include <SDL.h>

namespace test_support {

// One pass of a program's main loop; false when it ends the program.
using FramePass = bool (*)();
// Called with a sentence when the program does not take the input as a person's.
using FailureReport = void (*)(const char* what);

inline bool eventsWaiting() {
    SDL_PumpEvents();
    SDL_Event event;
    return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0;
}

class FrameDriver {
public:
    FrameDriver(FramePass pass, FailureReport fail) : pass_(pass), fail_(fail) {}

    // Passes until every waiting event has been handled; the program must go on.
    void settle() const {
        for (int frame = 0; frame < kMaxPasses && eventsWaiting(); ++frame) {
            if (!pass_()) {
                fail_("the program ended while handling input");
                return;
            }
        }
        if (eventsWaiting()) {
            fail_("events keep coming");
        }
    }

    // Passes with no input: only playback or walking and drawing.
    void idlePasses(int count) const {
        if (eventsWaiting()) {
            fail_("idle passes asked for with events waiting");
            return;
        }
        for (int i = 0; i < count; ++i) {
            if (!pass_()) {
                fail_("the program ended in an idle pass");
                return;
            }
        }
    }

    // Passes until done() holds, which must come within limit passes: a playback or a walk
    // to its end.
    void passesUntil(bool (*done)(), int limit, const char* what) const {
        for (int i = 0; i < limit && !done(); ++i) {
            if (!pass_()) {
                fail_("the program ended before it was done");
                return;
            }
        }
        if (!done()) {
            fail_(what);
        }
    }

    // SDL queues a motion event for the move.
    void moveTo(int x, int y) const {
        SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
        settle();
    }

    // A move that reports how far it went, as a drag of a real pointer does.
    void moveBy(int x, int y, int dx, int dy) const {
        SDL_WarpMouse(static_cast<Uint16>(x + dx), static_cast<Uint16>(y + dy));
        pushPointerMotion(dx, dy);
        settle();
    }

    // A button event at the pointer's current place.
    void button(Uint8 type, Uint8 which = SDL_BUTTON_LEFT) const {
        pushMouseButton(type, which);
        settle();
    }
    void press(Uint8 which = SDL_BUTTON_LEFT) const { button(SDL_MOUSEBUTTONDOWN, which); }
    void release(Uint8 which = SDL_BUTTON_LEFT) const { button(SDL_MOUSEBUTTONUP, which); }

    void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT) const {
        moveTo(x, y);
        press(which);
        release(which);
    }

    // A stroke from one point to another along steps pointer positions after the first.
    void drag(int x1, int y1, int x2, int y2, int steps) const {
        moveTo(x1, y1);
        press();
        for (int i = 1; i <= steps; ++i) {
            moveTo(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        }
        release();
    }

    void key(SDLKey sym, Uint16 unicode, SDLMod mod = KMOD_NONE) const {
        pushKey(sym, unicode, mod);
        settle();
    }

    // A key that types a character, with that character as its symbol.
    void type(char typed) const { key(static_cast<SDLKey>(typed), static_cast<Uint16>(typed)); }

    void typeAt(int x, int y, char typed) const {
        moveTo(x, y);
        type(typed);
    }

private:
    // Far more than any input needs: beyond it the program makes events of its own.
    static constexpr int kMaxPasses = 1000;

    FramePass pass_;
    FailureReport fail_;
};

}  // namespace test_support
