// The window of the pathfinding demos: video surface, background, 16 font slots and a fixed
// array of widgets with a keyboard focus.
#pragma once

#include "button.h"
#include "colour.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
class Widget;

constexpr int kFontSlotCount = 16;

class Screen {
public:
    // Turns on key repeat, then sets the video mode. Call after SDL_Init and TTF_Init.
    Screen(int width, int height, int capacity, Colour backgroundColour);
    ~Screen();
    // The screen owns its widgets and fonts.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // A slot outside 0 ... 15 is ignored; a font that fails to open leaves the slot empty and
    // the reason in SDL's error string. The file is read as files::OutsideFile opens it (never
    // blocking, regular files only) and handed to SDL_ttf from memory.
    void setFont(const char* fileName, int slot, int pointSize, int style);
    // Ignored when the widget array is full: no button is made and no file is read.
    void addButton(int x, int y, const char* upFile, const char* downFile, const char* text,
                   int fontSlot, Colour textColour, Colour textBackground, ClickCallback onClick);
    // Appends any widget and takes ownership of it; on a full array the widget is deleted.
    void addWidget(Widget* widget);

    void drawAll();
    void present();
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);
    void keyDown(int sym, int mod, int unicode);

    int fillRect(int x, int y, int w, int h, Colour colour);
    int blit(SDL_Surface* bitmap, int x, int y);
    void drawLine(int x1, int y1, int x2, int y2, Colour colour);

    SDL_Surface* surface;
    Colour background;
    Widget** widgets;
    TTF_Font* fonts[kFontSlotCount];
    std::int32_t widgetCount;
    std::int32_t widgetCapacity;
    std::int32_t focusIndex;

private:
    // The font files' bytes, which SDL_ttf reads from for as long as each font is open.
    std::vector<unsigned char> fontBytes_[kFontSlotCount];
};
