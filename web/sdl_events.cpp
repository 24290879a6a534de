// SDL 1.2's event calls for the browser build: the page's events in SDL 1.2's layout and
// numbering, and the events the program pushes kept in their place among them.
#include "browser_events.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

namespace {

// What the program pushed, in order; each has a marker in the page's queue.
std::deque<SDL_Event> pushedEvents;

Uint16 coordinate(int value) {
    return static_cast<Uint16>(std::clamp(value, 0, 0xFFFF));
}

Sint16 movement(int value) {
    return static_cast<Sint16>(std::clamp(value, -0x8000, 0x7FFF));
}

// The SDL 1.2 form of a browser event; false for the ones a program does not see.
bool toSdlEvent(const web::BrowserEvent& from, SDL_Event& to) {
    to = SDL_Event{};
    switch (from.kind) {
        case web::BrowserEventKind::KeyDown:
        case web::BrowserEventKind::KeyUp: {
            const bool down = from.kind == web::BrowserEventKind::KeyDown;
            to.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            to.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            to.key.keysym.sym = static_cast<SDLKey>(from.sym);
            to.key.keysym.mod = static_cast<SDLMod>(from.mod);
            to.key.keysym.unicode = static_cast<Uint16>(from.unicode);
            return true;
        }
        case web::BrowserEventKind::MouseMotion:
            to.type = SDL_MOUSEMOTION;
            to.motion.state = static_cast<Uint8>(from.buttons);
            to.motion.x = coordinate(from.x);
            to.motion.y = coordinate(from.y);
            to.motion.xrel = movement(from.xrel);
            to.motion.yrel = movement(from.yrel);
            return true;
        case web::BrowserEventKind::ButtonDown:
        case web::BrowserEventKind::ButtonUp: {
            const bool down = from.kind == web::BrowserEventKind::ButtonDown;
            to.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            to.button.button = static_cast<Uint8>(from.button);
            to.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            to.button.x = coordinate(from.x);
            to.button.y = coordinate(from.y);
            return true;
        }
        case web::BrowserEventKind::Quit:
            to.type = SDL_QUIT;
            return true;
        default:
            return false;
    }
}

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
                if (toSdlEvent(next, *event)) {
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

}  // extern "C"
