// The Screen: video mode, background, font slots, and dispatch of drawing, mouse and keys to
// its widgets.
#include "screen.h"

#include "draw.h"
#include "outside_file.h"
#include "widget.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <new>

namespace {

constexpr int kShiftBits = KMOD_LSHIFT | KMOD_RSHIFT;
// Far above any font of the demos; only keeps a hostile file from filling the memory.
constexpr std::size_t kMaxFontFileBytes = 64u << 20;

// The whole file at path in bytes; false with the reason in SDL's error string.
bool readFontFile(const char* path, std::vector<unsigned char>& bytes) {
    if (path == nullptr) {
        SDL_SetError("no font file named");
        return false;
    }
    const files::OutsideFile file(path);
    if (!file.isOpen()) {
        SDL_SetError("%s", file.reason());
        return false;
    }
    if (file.size() > kMaxFontFileBytes) {
        SDL_SetError("%s is %zu bytes, more than a font here may be", path, file.size());
        return false;
    }
    bytes.resize(file.size());
    std::size_t got = 0;
    int error = 0;
    if (!files::readFully(file.descriptor(), bytes.data(), bytes.size(), got, error)) {
        SDL_SetError("%s", std::strerror(error));
        return false;
    }
    bytes.resize(got);
    return true;
}

}  // namespace

Screen::Screen(int width, int height, int capacity, Colour backgroundColour)
    : surface(nullptr),
      background(backgroundColour),
      widgets(nullptr),
      fonts{},
      widgetCount(0),
      widgetCapacity(capacity < 0 ? 0 : capacity),
      focusIndex(-1) {
    // Key repeat is set up before the video mode.
    SDL_EnableKeyRepeat(500, 30);
    // Null when the mode cannot be set; everything then draws nothing.
    surface = SDL_SetVideoMode(width, height, 0, SDL_ANYFORMAT);
    widgets = new Widget*[widgetCapacity]();
}

Screen::~Screen() {
    for (int i = 0; i < widgetCount; ++i) {
        delete widgets[i];
    }
    delete[] widgets;
    for (TTF_Font*& font : fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
            font = nullptr;
        }
    }
}

void Screen::setFont(const char* fileName, int slot, int pointSize, int style) {
    if (slot < 0 || slot >= kFontSlotCount) {
        return;
    }
    if (fonts[slot] != nullptr) {
        TTF_CloseFont(fonts[slot]);
        fonts[slot] = nullptr;
    }
    // SDL_ttf would open the file by name itself, and a FIFO there would block it for ever.
    std::vector<unsigned char>& bytes = fontBytes_[slot];
    if (!readFontFile(fileName, bytes)) {
        bytes.clear();
        return;
    }
    // SDL_ttf's own words for a file it cannot read say nothing of the file ("Parameter 'mem'
    // is invalid" for an empty one, or a stale error of an earlier call), so ours replace them.
    if (bytes.empty()) {
        SDL_SetError("it is empty, not a font");
        return;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // SDL_ttf closes the stream with the font.
    fonts[slot] = stream != nullptr ? TTF_OpenFontRW(stream, 1, pointSize) : nullptr;
    if (fonts[slot] == nullptr) {
        bytes.clear();
        if (stream != nullptr) {
            SDL_SetError(
                "it is not a font SDL_ttf can read: damaged, cut short or of another "
                "format");
        }
    } else {
        TTF_SetFontStyle(fonts[slot], style);
    }
}

void Screen::addButton(int x, int y, const char* upFile, const char* downFile, const char* text,
                       int fontSlot, Colour textColour, Colour textBackground,
                       ClickCallback onClick) {
    // A full array makes no button, so no file is read.
    if (widgetCount >= widgetCapacity) {
        return;
    }
    // A slot outside the table gives the same as an empty one: a button without a label.
    TTF_Font* font = fontSlot >= 0 && fontSlot < kFontSlotCount ? fonts[fontSlot] : nullptr;
    // Without memory for the button the entry stays empty but is still counted; every loop
    // skips empty entries.
    Button* button = new (std::nothrow)
        Button(upFile, downFile, x, y, text, textColour, textBackground, font, onClick);
    if (button != nullptr) {
        button->convertFor(surface);
    }
    addWidget(button);
}

void Screen::addWidget(Widget* widget) {
    if (widgetCount >= widgetCapacity) {
        // Ownership was handed over, so a widget that finds no room is not leaked.
        delete widget;
        return;
    }
    widgets[widgetCount] = widget;
    ++widgetCount;
}

void Screen::drawAll() {
    if (surface != nullptr) {
        widgets::fillSurface(surface, background);
    }
    // Array order: later widgets cover earlier ones.
    for (int i = 0; i < widgetCount; ++i) {
        Widget* widget = widgets[i];
        if (widget != nullptr && widget->visible != 0) {
            widget->draw(surface);
        }
    }
}

void Screen::present() {
    if (surface != nullptr) {
        SDL_UpdateRect(surface, 0, 0, 0, 0);
    }
}

void Screen::mouseDown(int x, int y) {
    // Every visible widget under the point is pressed, not just the topmost.
    for (int i = 0; i < widgetCount; ++i) {
        Widget* widget = widgets[i];
        if (widget != nullptr && widget->hitTest(x, y) && widget->visible != 0) {
            widget->press();
        }
    }
}

void Screen::mouseUp(int x, int y) {
    // Each widget gets its test, release, focus step and reset before the next is looked at;
    // the reset of every widget is what brings a button pressed elsewhere back to rest.
    for (int i = 0; i < widgetCount; ++i) {
        Widget* widget = widgets[i];
        if (widget == nullptr) {
            continue;
        }
        if (widget->hitTest(x, y) && widget->visible != 0) {
            widget->release();
            if (widget->acceptsFocus()) {
                if (focusIndex != -1) {
                    widgets[focusIndex]->setFocus(false);
                }
                focusIndex = i;
                widget->setFocus(true);
            }
        }
        widget->reset();
    }
}

void Screen::keyDown(int sym, int mod, int unicode) {
    if (sym == SDLK_TAB && focusIndex != -1) {
        widgets[focusIndex]->setFocus(false);
        const int direction = (mod & kShiftBits) != 0 ? -1 : 1;
        // The holder accepted the focus when it took it and is examined last, so the search
        // ends on it at the latest; the count bounds the loop all the same. Empty entries do
        // not accept the focus.
        for (int examined = 0; examined < widgetCount; ++examined) {
            focusIndex += direction;
            if (focusIndex < 0) {
                focusIndex = widgetCount - 1;
            } else if (focusIndex >= widgetCount) {
                focusIndex = 0;
            }
            Widget* candidate = widgets[focusIndex];
            if (candidate != nullptr && candidate->acceptsFocus()) {
                break;
            }
        }
        widgets[focusIndex]->setFocus(true);
    }
    // Tab itself goes on to the widget that has just taken the focus.
    if (focusIndex != -1) {
        widgets[focusIndex]->keyDown(sym, mod, unicode);
    }
}

int Screen::fillRect(int x, int y, int w, int h, Colour colour) {
    return ::fillRect(surface, x, y, w, h, colour);
}

int Screen::blit(SDL_Surface* bitmap, int x, int y) {
    return ::blit(bitmap, surface, x, y);
}

void Screen::drawLine(int x1, int y1, int x2, int y2, Colour colour) {
    ::drawLine(surface, x1, y1, x2, y2, colour);
}
