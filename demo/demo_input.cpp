// Mouse painting, the brush digits, s and g, and Escape.
#include "demo_input.h"

#include "app_state.h"
#include "demo_grid.h"
#include "demo_view.h"
#include "pointer.h"
#include "screen.h"

#include <SDL.h>

#include <cstdint>

namespace demo {

namespace {

struct GridPoint {
    std::int32_t x;
    std::int32_t y;
    bool inside;
};

// The cell under the pointer as it is now, not where the event says it was.
GridPoint cellUnderPointer(const PointerPosition& pointer) {
    const std::int32_t column = pointer.x / kCellSize;
    const std::int32_t row = pointer.y / kCellSize;
    const bool inside =
        pointer.x >= 0 && pointer.y >= 0 && column < kGridWidth && row < kGridHeight;
    return GridPoint{column, row, inside};
}

// wallMode was fixed by the press that began the stroke; the weight is the brush of now.
void paint(const GridPoint& cell) {
    Cell& target = demoGrid.at(cell.x, cell.y);
    target.walkable = appState.wallMode ? 0 : 1;
    target.terrainCost = appState.brush;
}

void onMouseButtonDown() {
    const PointerPosition pointer = readPointer();
    demoScreen->mouseDown(pointer.x, pointer.y);
    appState.mouseHeld = 1;
    // A press on a button keeps the wallMode of the last press inside the grid.
    if (cellUnderPointer(pointer).inside) {
        appState.wallMode = appState.brush == kWallBrush ? 1 : 0;
    }
}

void onMouseButtonUp() {
    const PointerPosition pointer = readPointer();
    demoScreen->mouseUp(pointer.x, pointer.y);
    appState.mouseHeld = 0;
    const GridPoint cell = cellUnderPointer(pointer);
    if (cell.inside && appState.searchRunning == 0) {
        paint(cell);
    }
}

void onMouseMotion() {
    const GridPoint cell = cellUnderPointer(readPointer());
    if (cell.inside && appState.mouseHeld == 1 && appState.searchRunning == 0) {
        paint(cell);
    }
}

// s and g are refused during a playback and while a path is shown, so that the marks on the
// grid always belong to the start and goal on it.
bool mayPlaceAt(const GridPoint& cell) {
    return cell.inside && appState.searchRunning == 0 && appState.pathShown == 0 &&
           demoGrid.at(cell.x, cell.y).walkable == 1;
}

void onKeyDown(const SDL_keysym& key) {
    const GridPoint cell = cellUnderPointer(readPointer());
    if (key.sym == SDLK_ESCAPE) {
        // Handled in a later frame, after the events already waiting.
        SDL_Event quit;
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    // Digits by the typed character, s and g by the key symbol, so that Shift makes no
    // difference to s and g.
    if (key.unicode >= '0' && key.unicode <= '9') {
        appState.brush = static_cast<float>(key.unicode - '0') + 1.0f;
    }
    if (key.sym == SDLK_g) {
        if (mayPlaceAt(cell)) {
            appState.goalX = cell.x;
            appState.goalY = cell.y;
        }
    } else if (key.sym == SDLK_s) {
        if (mayPlaceAt(cell)) {
            appState.startX = cell.x;
            appState.startY = cell.y;
        }
    }
    demoScreen->keyDown(key.sym, key.mod, key.unicode);
}

}  // namespace

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            onMouseButtonDown();
            break;
        case SDL_MOUSEBUTTONUP:
            onMouseButtonUp();
            break;
        case SDL_MOUSEMOTION:
            onMouseMotion();
            break;
        case SDL_KEYDOWN:
            onKeyDown(event.key.keysym);
            break;
        default:
            break;
    }
}

}  // namespace demo
