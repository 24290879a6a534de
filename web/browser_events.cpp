// Reads the page's event queue, which emscripten's SDL fills from the DOM and writes out in its
// own event layout; built with emscripten's SDL headers, unlike the rest of the build.
#include "browser_events.h"
#include "browser_keys.h"

#include <SDL/SDL_events.h>
#include <emscripten.h>

namespace {

// 1: an event was written to buffer; 2: the place of a pushed event; 0: the queue is empty.
// Events that emscripten's SDL has no C form for leave the type 0 and are passed over.
// clang-format off
EM_JS(int, takeQueuedEvent, (void* buffer), {
    while (SDL.events.length > 0) {
        var queued = SDL.events.shift();
        if (queued && queued.webPushed) {
            return 2;
        }
        HEAP32[buffer >> 2] = 0;
        if (SDL.makeCEvent(queued, buffer) !== false && HEAP32[buffer >> 2] !== 0) {
            return 1;
        }
    }
    return 0;
});

EM_JS(int, queueLength, (), { return SDL.events.length; });

EM_JS(void, queuePushedMarker, (), { SDL.events.push({ type: 'webpushed', webPushed: true }); });
// clang-format on

// Keys without a character carry emscripten's own codes, outside ASCII; SDL 1.2's differ, and
// the programs look at ASCII ones and at the few that browser_keys.h names.
constexpr int kFirstNonAscii = 128;

void readKey(const SDL_KeyboardEvent& key, web::BrowserEvent& event) {
    const int sym = key.keysym.sym;
    event.sym = sym < kFirstNonAscii ? sym : web::desktopKeyOf(sym);
    event.mod = key.keysym.mod;
    // Without a typed character emscripten repeats the key code as the character.
    const int unicode = static_cast<int>(key.keysym.unicode);
    event.unicode = unicode == sym && sym >= kFirstNonAscii ? 0 : unicode & 0xFFFF;
}

}  // namespace

namespace web {

BrowserEventKind nextBrowserEvent(BrowserEvent& event) {
    for (;;) {
        SDL_Event queued{};
        const int taken = takeQueuedEvent(&queued);
        if (taken == 0) {
            return BrowserEventKind::None;
        }
        event = BrowserEvent{};
        if (taken == 2) {
            return event.kind = BrowserEventKind::Pushed;
        }
        switch (queued.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                readKey(queued.key, event);
                return event.kind = queued.type == SDL_KEYDOWN ? BrowserEventKind::KeyDown
                                                               : BrowserEventKind::KeyUp;
            case SDL_MOUSEMOTION:
                event.buttons = static_cast<int>(queued.motion.state);
                event.x = queued.motion.x;
                event.y = queued.motion.y;
                event.xrel = queued.motion.xrel;
                event.yrel = queued.motion.yrel;
                return event.kind = BrowserEventKind::MouseMotion;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                event.button = queued.button.button;
                event.x = queued.button.x;
                event.y = queued.button.y;
                return event.kind = queued.type == SDL_MOUSEBUTTONDOWN
                                        ? BrowserEventKind::ButtonDown
                                        : BrowserEventKind::ButtonUp;
            case SDL_QUIT:
                return event.kind = BrowserEventKind::Quit;
            default:
                // Touches, the wheel's own event, focus and window events: the desktop's SDL 1.2
                // programs have none of these.
                break;
        }
    }
}

bool browserEventsWaiting() {
    return queueLength() > 0;
}

void queuePushedEvent() {
    queuePushedMarker();
}

}  // namespace web
