// What the Screen knows of the things it holds: position, visibility and eight operations.
#pragma once

#include <cstdint>

struct SDL_Surface;

class Widget {
public:
    virtual ~Widget() = default;

    // The operations in the order of their slots.
    virtual void draw(SDL_Surface* target) = 0;
    virtual void press() = 0;
    virtual void release() = 0;
    virtual void keyDown(int sym, int mod, int unicode) = 0;
    virtual bool hitTest(int x, int y) = 0;
    virtual void reset() = 0;
    // Must give the same answer for the widget's whole life: the Tab search relies on it.
    virtual bool acceptsFocus() = 0;
    virtual void setFocus(bool focused) = 0;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t visible = 0;  // 1: drawn and answers the mouse
};
