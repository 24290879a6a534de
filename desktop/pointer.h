// The pointer position as the demos read it when they handle an event: from the current mouse
// state, never from the event record.
#pragma once

struct PointerPosition {
    int x;
    int y;
};

PointerPosition readPointer();
