// A push button drawn from two bitmaps, with a centred text label and a click callback.
#pragma once

#include "colour.h"
#include "widget.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// A plain function that a button calls when it is released; may be empty.
using ClickCallback = void (*)();

class Button : public Widget {
public:
    // Reads both bitmaps and renders the label once. A bitmap or label that cannot be had
    // stays null, and the button never reads it.
    Button(const char* upFile, const char* downFile, int left, int top, const char* text,
           Colour textColour, Colour textBackground, TTF_Font* font, ClickCallback action);
    ~Button() override;
    // The button owns its surfaces.
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // Converts the bitmaps and the label once to target's pixel format where that draws the
    // same pixels, so that drawing them copies rows instead of converting every pixel.
    void convertFor(SDL_Surface* target);

    void draw(SDL_Surface* target) override;
    void press() override;
    void release() override;
    void keyDown(int sym, int mod, int unicode) override;
    bool hitTest(int px, int py) override;
    void reset() override;
    bool acceptsFocus() override;
    void setFocus(bool focused) override;

    SDL_Surface* upImage;
    SDL_Surface* downImage;
    SDL_Surface* currentImage;  // upImage or downImage; also gives the hit area
    SDL_Surface* label;
    ClickCallback onClick;
};
