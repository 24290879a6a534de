// SDL 1.2's event calls for the browser build: the page's events in SDL 1.2's layout and
// numbering, the events the program pushes kept in their place among them, and the mouse's
// state as of the events polled so far.
#include "browser_events.h"
#include "event_translation.h"

#include <SDL.h>

#include <deque>

namespace {

// What the program pushed, in order; each has a marker in the page's queue.
std::deque<SDL_Event> pushedEvents;

web::EventTranslation translation;

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
    if (event == nullptr) {
        return web::browserEventsWaiting() ? 1 : 0;
    }
    for (;;) {
        web::BrowserEvent next;
        switch (web::nextBrowserEvent(next)) {
            case web::BrowserEventKind::None:
                return 0;
            case web::BrowserEventKind::Pushed:
                if (pushedEvents.empty()) {
                    continue;
                }
                *event = pushedEvents.front();
                pushedEvents.pop_front();
                return 1;
            default:
                if (translation.toSdlEvent(next, *event)) {
                    return 1;
                }
                break;
        }
    }
}

int SDL_PushEvent(SDL_Event* event) {
    if (event == nullptr) {
        return -1;
    }
    pushedEvents.push_back(*event);
    web::queuePushedEvent();
    return 0;
}

// As on the desktop, the position is the one of the last mouse event polled.
Uint8 SDL_GetMouseState(int* x, int* y) {
    if (x != nullptr) {
        *x = translation.pointerX();
    }
    if (y != nullptr) {
        *y = translation.pointerY();
    }
    return translation.buttonsHeld();
}

int SDL_EnableUNICODE(int enable) {
    static int enabled = 0;
    const int before = enabled;
    // -1 asks without changing it.
    if (enable >= 0) {
        enabled = enable != 0 ? 1 : 0;
        web::letKeysTypeCharacters(enabled != 0);
    }
    return before;
}

}  // extern "C"
