// The start-up steps in their order, each that can fail checked and reported in one line.
#include "demo_startup.h"

#include "app_state.h"
#include "bitmap_file.h"
#include "button.h"
#include "demo_grid.h"
#include "demo_view.h"
#include "display_check.h"
#include "fatal_error.h"
#include "screen.h"
#include "sdl_exit.h"
#include "target_format.h"
#include "video_hints.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr int kWidgetCapacity = 32;
constexpr const char* kFontFile = "arial.ttf";
constexpr int kFontSlot = 0;
constexpr int kFontPoints = 18;
constexpr const char* kButtonUpFile = "gbup.bmp";
constexpr const char* kButtonDownFile = "gbdown.bmp";
constexpr int kButtonY = 536;
// The layout's sizes: four buttons side by side under the grid of 24-pixel cells.
constexpr widgets::BitmapSize kButtonBitmapSize{128, 64};
constexpr widgets::BitmapSize kCellBitmapSize{24, 24};

struct BitmapRow {
    const char* file;
    SDL_Surface* CellBitmaps::*slot;
};

// Loaded in this order, then keyed in the same order.
constexpr BitmapRow kCellBitmapFiles[] = {
    {"boxblack.bmp", &CellBitmaps::walkable}, {"boxgreen.bmp", &CellBitmaps::open},
    {"boxblue.bmp", &CellBitmaps::closed},    {"boxwall.bmp", &CellBitmaps::wall},
    {"start.bmp", &CellBitmaps::start},       {"goal.bmp", &CellBitmaps::goal},
};

bool ttfStarted = false;

// The one line a failed start-up writes. SDL_ttf reports through SDL's error string too.
bool fail(const char* programName, const char* cause) {
    std::fprintf(stderr, "%s: %s: %s\n", programName, cause, SDL_GetError());
    demo::shutdownDemo();
    return false;
}

bool failToLoad(const char* programName, const char* file) {
    std::fprintf(stderr, "%s: cannot load '%s' from the working directory: %s\n", programName, file,
                 SDL_GetError());
    demo::shutdownDemo();
    return false;
}

// The buttons go on without telling whether their bitmaps loaded, and their error text is
// overwritten by what they do next; reading each file once here names the real cause, and
// checks the size the layout needs before the buttons read them.
bool checkBitmapFile(const char* file) {
    SDL_Surface* bitmap = widgets::loadBitmapFile(file, kButtonBitmapSize);
    if (bitmap == nullptr) {
        return false;
    }
    SDL_FreeSurface(bitmap);
    return true;
}

bool addButtons(const char* programName, const WindowLayout& layout) {
    const char* const buttonFiles[] = {kButtonUpFile, kButtonDownFile};
    for (const char* file : buttonFiles) {
        if (!checkBitmapFile(file)) {
            return failToLoad(programName, file);
        }
    }
    for (std::size_t i = 0; i < layout.buttonCount; ++i) {
        const ButtonRow& row = layout.buttons[i];
        const int index = demoScreen->widgetCount;
        demoScreen->addButton(row.x, kButtonY, kButtonUpFile, kButtonDownFile, row.label, kFontSlot,
                              kBlack, kWhite, row.action);
        // The Screen stores an empty entry when a Button cannot be allocated.
        const Button* button = static_cast<const Button*>(demoScreen->widgets[index]);
        if (button == nullptr) {
            fatalOutOfMemory("a button");
        }
        if (button->upImage == nullptr) {
            return failToLoad(programName, kButtonUpFile);
        }
        if (button->downImage == nullptr) {
            return failToLoad(programName, kButtonDownFile);
        }
        if (button->label == nullptr) {
            std::fprintf(stderr, "%s: cannot render the button label '%s' with '%s': %s\n",
                         programName, row.label, kFontFile, SDL_GetError());
            demo::shutdownDemo();
            return false;
        }
    }
    return true;
}

bool loadCellBitmaps(const char* programName) {
    for (const BitmapRow& row : kCellBitmapFiles) {
        SDL_Surface* bitmap = widgets::loadBitmapFile(row.file, kCellBitmapSize);
        if (bitmap == nullptr) {
            return failToLoad(programName, row.file);
        }
        cellBitmaps.*row.slot = bitmap;
    }
    // White pixels let the cell's grey show through.
    for (const BitmapRow& row : kCellBitmapFiles) {
        SDL_Surface* bitmap = cellBitmaps.*row.slot;
        SDL_SetColorKey(bitmap, SDL_SRCCOLORKEY, SDL_MapRGB(bitmap->format, 255, 255, 255));
        // Once in the window's format, key included, so that every blit copies rows.
        widgets::convertToFormatOf(cellBitmaps.*row.slot, demoScreen->surface);
    }
    return true;
}

// A window nobody can see is a failed start, like any other.
bool failWithoutDisplay(const char* programName) {
    std::fprintf(stderr, "%s: %s\n", programName, desktop::kNoDisplayMessage);
    return false;
}

}  // namespace

bool demo::startWindow(const char* programName, const WindowLayout& layout) {
    demo::resetAppState();
    desktop::setCheapVideoHints();
    if (desktop::displayMissingBeforeStart()) {
        return failWithoutDisplay(programName);
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        return fail(programName, "cannot start SDL");
    }
    if (desktop::displayMissingAfterStart()) {
        demo::shutdownDemo();
        return failWithoutDisplay(programName);
    }
    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption(layout.caption, nullptr);
    if (TTF_Init() != 0) {
        return fail(programName, "cannot start SDL_ttf");
    }
    ttfStarted = true;
    demoScreen = new (std::nothrow) Screen(layout.width, layout.height, kWidgetCapacity, kWhite);
    if (demoScreen == nullptr) {
        fatalOutOfMemory("the screen");
    }
    if (demoScreen->surface == nullptr) {
        char cause[64];
        std::snprintf(cause, sizeof cause, "cannot set the %d x %d video mode", layout.width,
                      layout.height);
        return fail(programName, cause);
    }
    demoScreen->setFont(kFontFile, kFontSlot, kFontPoints, TTF_STYLE_NORMAL);
    if (demoScreen->fonts[kFontSlot] == nullptr) {
        return failToLoad(programName, kFontFile);
    }
    if (!addButtons(programName, layout) || !loadCellBitmaps(programName)) {
        return false;
    }
    resetTerrain();
    resetSearchState(demoGrid);
    quitSdlAtExit();
    demoScreen->drawAll();
    return true;
}

void demo::shutdownDemo() {
    for (const BitmapRow& row : kCellBitmapFiles) {
        SDL_FreeSurface(cellBitmaps.*row.slot);
        cellBitmaps.*row.slot = nullptr;
    }
    // The Screen closes its fonts, so it goes before SDL_ttf stops.
    delete demoScreen;
    demoScreen = nullptr;
    if (ttfStarted) {
        TTF_Quit();
        ttfStarted = false;
    }
    SDL_Quit();
}
