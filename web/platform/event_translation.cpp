#include "event_translation.h"

#include "browser_keys.h"

#include <algorithm>

namespace web {

namespace {

// SDL 1.2 gives a typed character as one UCS-2 unit; one beyond it counts as none.
constexpr int kLastUcs2 = 0xFFFF;
constexpr int kFirstNonAscii = 128;

Uint16 coordinate(int value) {
    return static_cast<Uint16>(std::clamp(value, 0, 0xFFFF));
}

Sint16 movement(int from, int to) {
    const long long step = static_cast<long long>(to) - from;
    return static_cast<Sint16>(std::clamp(step, -0x8000LL, 0x7FFFLL));
}

// The bit of a button among the held ones; SDL's state has room for eight.
Uint8 buttonBit(int button) {
    return button >= 1 && button <= 8 ? static_cast<Uint8>(SDL_BUTTON(button)) : 0;
}

// The character a key down types: the one its keypress brought, or else, for a key whose
// symbol is ASCII, the symbol (Ctrl with a letter, Escape, Backspace bring no keypress).
Uint16 typedCharacter(const BrowserEvent& event, SDLKey sym) {
    if (event.character > 0) {
        return static_cast<Uint16>(event.character <= kLastUcs2 ? event.character : 0);
    }
    return static_cast<Uint16>(sym < kFirstNonAscii ? sym : 0);
}

}  // namespace

bool EventTranslation::toSdlEvent(const BrowserEvent& event, SDL_Event& sdlEvent) {
    sdlEvent = SDL_Event{};
    switch (event.kind) {
        case BrowserEventKind::KeyDown:
        case BrowserEventKind::KeyUp:
            keyEvent(event, event.kind == BrowserEventKind::KeyDown, sdlEvent);
            return true;
        case BrowserEventKind::ButtonDown:
        case BrowserEventKind::ButtonUp:
            buttonEvent(event, event.kind == BrowserEventKind::ButtonDown, sdlEvent);
            return true;
        case BrowserEventKind::MouseMotion:
            motionEvent(event, sdlEvent);
            return true;
        case BrowserEventKind::Quit:
            sdlEvent.type = SDL_QUIT;
            return true;
        default:
            return false;
    }
}

void EventTranslation::keyEvent(const BrowserEvent& event, bool down, SDL_Event& sdlEvent) {
    // As on the desktop, a modifier key's own event already shows it held or released.
    const int modifier = modifierOf(event.keyCode, event.location);
    modifiersHeld_ = down ? modifiersHeld_ | modifier : modifiersHeld_ & ~modifier;
    const SDLKey sym = desktopKeyOf(event.keyCode);
    sdlEvent.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    sdlEvent.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    sdlEvent.key.keysym.sym = sym;
    sdlEvent.key.keysym.mod = static_cast<SDLMod>(modifiersHeld_);
    // SDL 1.2 gives the typed character with the press only.
    sdlEvent.key.keysym.unicode = down ? typedCharacter(event, sym) : 0;
}

void EventTranslation::buttonEvent(const BrowserEvent& event, bool down, SDL_Event& sdlEvent) {
    // SDL numbers the buttons from 1, the browser from 0; 0 stands for one beyond SDL's range.
    const int button = event.button >= 0 && event.button < 0xFF ? event.button + 1 : 0;
    const Uint8 bit = buttonBit(button);
    buttonsHeld_ = static_cast<Uint8>(down ? buttonsHeld_ | bit : buttonsHeld_ & ~bit);
    pointerX_ = event.x;
    pointerY_ = event.y;
    sdlEvent.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    sdlEvent.button.button = static_cast<Uint8>(button);
    sdlEvent.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    sdlEvent.button.x = coordinate(event.x);
    sdlEvent.button.y = coordinate(event.y);
}

void EventTranslation::motionEvent(const BrowserEvent& event, SDL_Event& sdlEvent) {
    sdlEvent.type = SDL_MOUSEMOTION;
    sdlEvent.motion.state = buttonsHeld_;
    sdlEvent.motion.x = coordinate(event.x);
    sdlEvent.motion.y = coordinate(event.y);
    sdlEvent.motion.xrel = movement(pointerX_, event.x);
    sdlEvent.motion.yrel = movement(pointerY_, event.y);
    pointerX_ = event.x;
    pointerY_ = event.y;
}

}  // namespace web
