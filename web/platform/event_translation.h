// The page's input in SDL 1.2's form: each browser event as the SDL 1.2 event a program polls,
// with what SDL keeps between events (the pointer, the held buttons and modifier keys) as of the
// events translated so far.
#pragma once

#include "browser_events.h"

#include <SDL_events.h>

namespace web {

class EventTranslation {
public:
    // The SDL 1.2 form of event; false for one a program does not see (None and Pushed).
    bool toSdlEvent(const BrowserEvent& event, SDL_Event& sdlEvent);

    // Where the last mouse event was, in canvas pixels (outside the canvas too).
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    // The buttons held, a bit each as SDL_BUTTON numbers them.
    Uint8 buttonsHeld() const { return buttonsHeld_; }

private:
    void keyEvent(const BrowserEvent& event, bool down, SDL_Event& sdlEvent);
    void buttonEvent(const BrowserEvent& event, bool down, SDL_Event& sdlEvent);
    void motionEvent(const BrowserEvent& event, SDL_Event& sdlEvent);

    int pointerX_ = 0;
    int pointerY_ = 0;
    Uint8 buttonsHeld_ = 0;
    int modifiersHeld_ = KMOD_NONE;
};

}  // namespace web
