// The page's event queue as the browser build's SDL 1.2 events read it. This header is free of
// SDL: its one reader of the queue is built with emscripten's own SDL headers, whose event
// layout the page's JavaScript writes, while the programs see SDL 1.2's.
#pragma once

namespace web {

enum class BrowserEventKind {
    None,
    Pushed,
    KeyDown,
    KeyUp,
    MouseMotion,
    ButtonDown,
    ButtonUp,
    Quit
};

struct BrowserEvent {
    BrowserEventKind kind = BrowserEventKind::None;
    int sym = 0;      // the key's symbol: ASCII for the keys that have a character
    int mod = 0;      // modifier bits, Shift in bits 0 and 1 as in SDL 1.2
    int unicode = 0;  // the typed character, 0 for keys that type none
    int button = 0;   // 1 left, 2 middle, 3 right, 4 and 5 the wheel
    int buttons = 0;  // the buttons held during a motion
    int x = 0;
    int y = 0;
    int xrel = 0;
    int yrel = 0;
};

// The next event waiting in the page's queue that a program can see, taken off the queue;
// None when the queue is empty. Pushed stands for an event the program itself pushed, in its
// place in the queue.
BrowserEventKind nextBrowserEvent(BrowserEvent& event);

// Whether anything waits in the queue.
bool browserEventsWaiting();

// Puts the place of an event the program pushes at the end of the page's queue.
void queuePushedEvent();

}  // namespace web
