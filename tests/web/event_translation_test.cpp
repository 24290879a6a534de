// The browser build's events in SDL 1.2's form: the keys' symbols and typed characters, the
// modifiers held, the mouse's buttons and position, as a desktop program reads them.
#include "event_translation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

namespace {

using web::BrowserEvent;
using web::BrowserEventKind;

// These are the values of the DOM's KeyboardEvent.location: 0 for a key with one place, 1 and 2
// for the left and right of a pair, 3 for the keypad.
constexpr int kMainKeys = 0;
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kKeypad = 3;

// A character of 0 means nothing was typed, so releases and modifier steps need only a code and a
// location.
BrowserEvent key(BrowserEventKind kind, int keyCode, int location = kMainKeys, int character = 0) {
    BrowserEvent event;
    event.kind = kind;
    event.keyCode = keyCode;
    event.location = location;
    event.character = character;
    return event;
}

// The button is in the browser's numbering, which starts at 0: 0 is left and 2 is right. SDL's
// number is one higher, so 2 becomes SDL_BUTTON_RIGHT, which is 3.
BrowserEvent mouse(BrowserEventKind kind, int x, int y, int button = 0) {
    BrowserEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

// The translation comes in by reference because it remembers the modifiers, buttons and pointer
// from one event to the next. An event that gives no SDL event counts as a failure here, so the
// test of the markers calls toSdlEvent itself. The check is an EXPECT because ASSERT cannot be
// used in a function that returns a value.
SDL_Event translate(web::EventTranslation& translation, const BrowserEvent& event) {
    SDL_Event sdlEvent;
    EXPECT_TRUE(translation.toSdlEvent(event, sdlEvent));
    return sdlEvent;
}

struct KeyCase {
    const char* what;
    int keyCode;
    // The code alone is ambiguous: 103 from the keypad is its 7 but is also the character code of
    // g, and 16 is either Shift. The location settles which key is meant.
    int location;
    int character;  // what its keypress typed, 0 for none
    SDLKey sym;
    // Expected on the press only. A key that types nothing can still carry a character: Ctrl with
    // S expects 's', Escape 27 and Delete 127, while Home and the arrows expect 0. A character
    // above 0xFFFF must give 0 and not its low bits: 0x10030 cut to sixteen bits would be 0x30, a
    // false '0'.
    Uint16 unicode;
};

// Codes as Chromium and Firefox give them for a US keyboard.
const KeyCase kKeyCases[] = {
    {"a letter", 65, kMainKeys, 'a', SDLK_a, 'a'},
    {"a letter with Shift", 71, kMainKeys, 'G', SDLK_g, 'G'},
    {"a letter with Ctrl, which types nothing", 83, kMainKeys, 0, SDLK_s, 's'},
    {"a digit", 55, kMainKeys, '7', SDLK_7, '7'},
    {"a digit with Shift", 53, kMainKeys, '%', SDLK_5, '%'},
    {"the keypad's 7, whose code is a g's character", 103, kKeypad, '7', SDLK_UNKNOWN, '7'},
    {"the keypad's 1, whose code is an a's character", 97, kKeypad, '1', SDLK_UNKNOWN, '1'},
    {"F1, whose code is a p's character", 112, kMainKeys, 0, SDLK_UNKNOWN, 0},
    {"the keypad's plus", 107, kKeypad, '+', SDLK_KP_PLUS, '+'},
    {"the keypad's minus", 109, kKeypad, '-', SDLK_KP_MINUS, '-'},
    {"the keypad's Enter", 13, kKeypad, 13, SDLK_RETURN, 13},
    {"equals in Chromium", 187, kMainKeys, '=', SDLK_EQUALS, '='},
    {"plus, Shift with equals", 187, kMainKeys, '+', SDLK_EQUALS, '+'},
    {"minus in Chromium", 189, kMainKeys, '-', SDLK_MINUS, '-'},
    {"minus in Firefox", 173, kMainKeys, '-', SDLK_MINUS, '-'},
    {"equals in Firefox", 61, kMainKeys, '=', SDLK_EQUALS, '='},
    {"a comma", 188, kMainKeys, ',', SDLK_COMMA, ','},
    {"Space", 32, kMainKeys, ' ', SDLK_SPACE, ' '},
    {"Return", 13, kMainKeys, 13, SDLK_RETURN, 13},
    {"Escape, which brings no keypress", 27, kMainKeys, 0, SDLK_ESCAPE, 27},
    {"Backspace", 8, kMainKeys, 0, SDLK_BACKSPACE, 8},
    {"Tab", 9, kMainKeys, 0, SDLK_TAB, 9},
    {"Delete", 46, kMainKeys, 0, SDLK_DELETE, 127},
    {"Home", 36, kMainKeys, 0, SDLK_HOME, 0},
    {"End", 35, kMainKeys, 0, SDLK_END, 0},
    {"Page Up", 33, kMainKeys, 0, SDLK_PAGEUP, 0},
    {"Page Down", 34, kMainKeys, 0, SDLK_PAGEDOWN, 0},
    {"the left arrow", 37, kMainKeys, 0, SDLK_LEFT, 0},
    {"the up arrow", 38, kMainKeys, 0, SDLK_UP, 0},
    {"the right arrow", 39, kMainKeys, 0, SDLK_RIGHT, 0},
    {"the down arrow", 40, kMainKeys, 0, SDLK_DOWN, 0},
    {"Shift itself", 16, kLeft, 0, SDLK_UNKNOWN, 0},
    {"a key the browser has no code for", 0, kMainKeys, 0, SDLK_UNKNOWN, 0},
    {"a code beyond any key", INT_MAX, kMainKeys, 0, SDLK_UNKNOWN, 0},
    {"an accented letter of another layout", 0, kMainKeys, 0xE9, SDLK_UNKNOWN, 0xE9},
    {"a character beyond SDL 1.2's sixteen bits", 0, kMainKeys, 0x1F600, SDLK_UNKNOWN, 0},
    {"a character that aliases '0' in sixteen bits", 0, kMainKeys, 0x10030, SDLK_UNKNOWN, 0},
};

// Each case gets a translation of its own, so the Shift row cannot leave a modifier held for the
// rows after it.
TEST(EventTranslation, KeysGiveTheDesktopsSymbolAndTypedCharacter) {
    for (const KeyCase& c : kKeyCases) {
        web::EventTranslation translation;
        const SDL_Event down = translate(
            translation, key(BrowserEventKind::KeyDown, c.keyCode, c.location, c.character));
        EXPECT_EQ(down.type, SDL_KEYDOWN) << c.what;
        EXPECT_EQ(down.key.state, SDL_PRESSED) << c.what;
        EXPECT_EQ(down.key.keysym.sym, c.sym) << c.what;
        EXPECT_EQ(down.key.keysym.unicode, c.unicode) << c.what;
        // The release is sent without a character, so its symbol has to come from the code and
        // location alone. For the row that typed 'G', code 71 must give SDLK_g both times.
        const SDL_Event up =
            translate(translation, key(BrowserEventKind::KeyUp, c.keyCode, c.location));
        EXPECT_EQ(up.type, SDL_KEYUP) << c.what;
        EXPECT_EQ(up.key.state, SDL_RELEASED) << c.what;
        EXPECT_EQ(up.key.keysym.sym, c.sym) << c.what;
        // As SDL 1.2 does, only a press carries a character.
        EXPECT_EQ(up.key.keysym.unicode, 0) << c.what;
    }
}

struct ModifierStep {
    BrowserEventKind kind;
    int keyCode;
    int location;
    // The whole set expected after the event, not just what it changed. A release already lacks
    // its own bit: letting go of the left Shift while the right is down expects KMOD_RSHIFT alone.
    int mod;  // the event's modifiers
};

// The steps depend on their order, since each expects what the earlier ones left held. Codes 16,
// 17 and 18 are Shift, Ctrl and Alt, and the location picks the left or right bit. A key that is
// no modifier, such as Tab (9), reports the set and leaves it unchanged.
TEST(EventTranslation, ModifiersAreHeldFromTheirPressToTheirRelease) {
    const ModifierStep steps[] = {
        // Shift's own press already shows it held, so Tab after it goes backwards.
        {BrowserEventKind::KeyDown, 16, kLeft, KMOD_LSHIFT},
        {BrowserEventKind::KeyDown, 9, kMainKeys, KMOD_LSHIFT},
        {BrowserEventKind::KeyUp, 9, kMainKeys, KMOD_LSHIFT},
        {BrowserEventKind::KeyDown, 16, kRight, KMOD_LSHIFT | KMOD_RSHIFT},
        {BrowserEventKind::KeyUp, 16, kLeft, KMOD_RSHIFT},
        {BrowserEventKind::KeyDown, 17, kLeft, KMOD_RSHIFT | KMOD_LCTRL},
        {BrowserEventKind::KeyDown, 18, kRight, KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT},
        {BrowserEventKind::KeyDown, 65, kMainKeys, KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT},
        {BrowserEventKind::KeyUp, 16, kRight, KMOD_LCTRL | KMOD_RALT},
        {BrowserEventKind::KeyUp, 17, kLeft, KMOD_RALT},
        {BrowserEventKind::KeyUp, 18, kRight, KMOD_NONE},
        // Repeated releases, as when the page loses the keyboard, hold nothing.
        {BrowserEventKind::KeyUp, 16, kLeft, KMOD_NONE},
        {BrowserEventKind::KeyDown, 9, kMainKeys, KMOD_NONE},
        {BrowserEventKind::KeyDown, 17, kRight, KMOD_RCTRL},
        {BrowserEventKind::KeyDown, 18, kLeft, KMOD_RCTRL | KMOD_LALT},
    };
    // One translation serves all the steps; a fresh one for each step would forget the keys held
    // so far.
    web::EventTranslation translation;
    // Counts from 0, so a failure names the index of its row in steps.
    int number = 0;
    for (const ModifierStep& step : steps) {
        const SDL_Event event = translate(translation, key(step.kind, step.keyCode, step.location));
        EXPECT_EQ(event.key.keysym.mod, step.mod) << "step " << number;
        ++number;
    }
}

// One translation runs through the whole sequence, and each check relies on the buttons and
// position left by the events before it.
TEST(EventTranslation, ButtonsAreNumberedFromOneAndHeldInTheMouseState) {
    web::EventTranslation translation;
    const SDL_Event down = translate(translation, mouse(BrowserEventKind::ButtonDown, 10, 20));
    EXPECT_EQ(down.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down.button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(down.button.state, SDL_PRESSED);
    EXPECT_EQ(down.button.x, 10);
    EXPECT_EQ(down.button.y, 20);
    // The held buttons are a mask in which button n has bit 1 << (n - 1): left is 1 and right is
    // 4, so both together are 5.
    EXPECT_EQ(translation.buttonsHeld(), SDL_BUTTON_LMASK);
    EXPECT_EQ(translation.pointerX(), 10);
    EXPECT_EQ(translation.pointerY(), 20);

    const SDL_Event right = translate(translation, mouse(BrowserEventKind::ButtonDown, 12, 20, 2));
    EXPECT_EQ(right.button.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(translation.buttonsHeld(), SDL_BUTTON_LMASK | SDL_BUTTON_RMASK);

    const SDL_Event motion = translate(translation, mouse(BrowserEventKind::MouseMotion, 15, 18));
    EXPECT_EQ(motion.type, SDL_MOUSEMOTION);
    EXPECT_EQ(motion.motion.state, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK);
    EXPECT_EQ(motion.motion.x, 15);
    EXPECT_EQ(motion.motion.y, 18);
    // Relative motion is counted from the last event of any kind, here the right button's press at
    // (12, 20): 15 - 12 = 3 and 18 - 20 = -2. Counted from the first press at x = 10 it would be
    // 5.
    EXPECT_EQ(motion.motion.xrel, 3);
    EXPECT_EQ(motion.motion.yrel, -2);

    const SDL_Event up = translate(translation, mouse(BrowserEventKind::ButtonUp, 15, 18));
    EXPECT_EQ(up.type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(up.button.state, SDL_RELEASED);
    // Only the released button's bit is cleared, so the right button's 4 stays.
    EXPECT_EQ(translation.buttonsHeld(), SDL_BUTTON_RMASK);
    translate(translation, mouse(BrowserEventKind::ButtonUp, 15, 18, 2));
    EXPECT_EQ(translation.buttonsHeld(), 0);
}

// SDL 1.2 has no wheel event: a turn is a press and release of button 4 or 5. The browser side
// sends 3 and 4, which the usual step of one turns into those numbers.
TEST(EventTranslation, TheWheelsTurnsAreItsTwoButtons) {
    for (const auto& [browserButton, sdlButton] :
         {std::pair{3, SDL_BUTTON_WHEELUP}, std::pair{4, SDL_BUTTON_WHEELDOWN}}) {
        web::EventTranslation translation;
        const SDL_Event down =
            translate(translation, mouse(BrowserEventKind::ButtonDown, 40, 50, browserButton));
        EXPECT_EQ(down.button.button, sdlButton);
        // While the turn is down it holds a bit like any other button, 1 << 3 = 8 for up and 1 <<
        // 4 = 16 for down, and its release must clear that bit.
        EXPECT_EQ(translation.buttonsHeld(), SDL_BUTTON(sdlButton));
        translate(translation, mouse(BrowserEventKind::ButtonUp, 40, 50, browserButton));
        EXPECT_EQ(translation.buttonsHeld(), 0);
    }
}

// SDL 1.2 keeps an event's position in unsigned 16-bit fields and its relative motion in signed
// ones, so each is limited to its own range instead of wrapping.
TEST(EventTranslation, PositionsOutsideTheCanvasAreHeldToSdlsRange) {
    web::EventTranslation translation;
    const SDL_Event left = translate(translation, mouse(BrowserEventKind::MouseMotion, -5, -1));
    EXPECT_EQ(left.motion.x, 0);
    EXPECT_EQ(left.motion.y, 0);
    // The pointer itself is where the page said, so a program sees it outside its grid.
    EXPECT_EQ(translation.pointerX(), -5);
    EXPECT_EQ(translation.pointerY(), -1);
    // The extremes also test the arithmetic: from x = -5 to INT_MAX is a distance that does not
    // fit in an int.
    const SDL_Event far =
        translate(translation, mouse(BrowserEventKind::MouseMotion, INT_MAX, INT_MIN));
    EXPECT_EQ(far.motion.x, 0xFFFF);
    EXPECT_EQ(far.motion.y, 0);
    EXPECT_EQ(far.motion.xrel, 0x7FFF);
    // This limit shows that the motion is measured between the page's own positions. Both events
    // have y = 0 once limited, which would give a relative motion of 0.
    EXPECT_EQ(far.motion.yrel, -0x8000);
}

// Browser button 7 is SDL's 8 and takes the top bit of the one-byte mask, 1 << 7 = 0x80. Button 9
// would need 0x100, so it keeps its number but holds nothing.
TEST(EventTranslation, AButtonBeyondSdlsEightHoldsNoBit) {
    struct ButtonCase {
        int browserButton;
        // The event's own field is one byte, so 254 becomes 255 but 255 would become 256 and gives
        // 0 instead. Negative buttons give 0 too, as does INT_MAX, to which one cannot be added.
        int sdlButton;
        Uint8 held;
    };
    const ButtonCase cases[] = {{7, 8, 0x80},    {8, 9, 0},  {254, 255, 0},  {255, 0, 0},
                                {INT_MAX, 0, 0}, {-1, 0, 0}, {INT_MIN, 0, 0}};
    for (const ButtonCase& c : cases) {
        web::EventTranslation translation;
        const SDL_Event down =
            translate(translation, mouse(BrowserEventKind::ButtonDown, 1, 1, c.browserButton));
        EXPECT_EQ(down.type, SDL_MOUSEBUTTONDOWN) << c.browserButton;
        EXPECT_EQ(down.button.button, c.sdlButton) << c.browserButton;
        EXPECT_EQ(translation.buttonsHeld(), c.held) << c.browserButton;
    }
}

TEST(EventTranslation, QuitIsSdlQuitAndMarkersAreNoEvent) {
    web::EventTranslation translation;
    SDL_Event event;
    // An ASSERT, because event is uninitialised until the call fills it and its type is read next.
    ASSERT_TRUE(translation.toSdlEvent(BrowserEvent{BrowserEventKind::Quit}, event));
    EXPECT_EQ(event.type, SDL_QUIT);
    EXPECT_FALSE(translation.toSdlEvent(BrowserEvent{BrowserEventKind::Pushed}, event));
    EXPECT_FALSE(translation.toSdlEvent(BrowserEvent{BrowserEventKind::None}, event));
}

}  // namespace
