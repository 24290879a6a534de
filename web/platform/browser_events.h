// The page's input as the browser build's SDL 1.2 events read it, in the page's own terms. This
// header is free of SDL: event_translation.h gives these events SDL 1.2's form.
#pragma once

namespace web {

// Numbered as browser_events.js numbers them.
enum class BrowserEventKind {
    None = 0,
    Pushed = 1,
    KeyDown = 2,
    KeyUp = 3,
    MouseMotion = 4,
    ButtonDown = 5,
    ButtonUp = 6,
    Quit = 7
};

struct BrowserEvent {
    BrowserEventKind kind = BrowserEventKind::None;
    int keyCode = 0;    // the browser's code of the key (KeyboardEvent.keyCode)
    int location = 0;   // 0 the main keys, 1 and 2 the left and right of a pair, 3 the keypad
    int character = 0;  // the character the key typed, 0 for one that typed none
    int button = 0;     // 0 left, 1 middle, 2 right; 3 and 4 the wheel turned up and down
    int x = 0;          // the canvas pixel under the pointer (mouse events only)
    int y = 0;
};

// Starts keeping the keyboard's events and the page's losing of the keyboard or closing; the
// first call only does so.
void listenToPage();

// Starts keeping the mouse's events on the canvas; the first call only does so.
void listenToCanvas();

// Whether a key down may go on to type its character, as SDL_EnableUNICODE asks; until then
// keys only go to the program.
void letKeysTypeCharacters(bool allowed);

// The next event waiting, taken off the queue; None when the queue is empty. Pushed stands for
// an event the program itself pushed, in its place in the queue.
BrowserEventKind nextBrowserEvent(BrowserEvent& event);

// Whether anything waits in the queue.
bool browserEventsWaiting();

// Puts the place of an event the program pushes at the end of the queue.
void queuePushedEvent();

}  // namespace web
