// The calls the explorer's page makes to choose a cell as its view shows it (a tap or the
// keyboard's cell chooser while Start, Goal or Paint a cell waits for one): the grid is drawn
// at any zoom and pan, so the page asks the program where a cell is instead of assuming the
// demos' 24-pixel cells.
#include "explorer_app.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace {

const explorer::GridView* shownView() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr ? &state->view : nullptr;
}

int clampedPixels(std::int64_t pixels) {
    return static_cast<int>(std::clamp<std::int64_t>(pixels, -(1 << 30), 1 << 30));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int web_viewColumns() {
    const explorer::GridView* view = shownView();
    return view != nullptr ? view->columns() : 0;
}

EMSCRIPTEN_KEEPALIVE int web_viewRows() {
    const explorer::GridView* view = shownView();
    return view != nullptr ? view->rows() : 0;
}

// The cell under pixel (px, py) of the grid's area as y * 65536 + x; -1 where no cell is.
EMSCRIPTEN_KEEPALIVE int web_viewCellAt(int px, int py) {
    const explorer::GridView* view = shownView();
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (view == nullptr || !view->cellAt(px, py, x, y)) {
        return -1;
    }
    return y * 65536 + x;
}

// Where cell (x, y) is drawn: its left and top pixel in the grid's area (outside it when
// panned away), and the pixels of a cell's side (1 where several cells share a pixel).
EMSCRIPTEN_KEEPALIVE int web_viewCellLeft(int x) {
    const explorer::GridView* view = shownView();
    return view != nullptr ? clampedPixels(view->cellLeft(x)) : 0;
}

EMSCRIPTEN_KEEPALIVE int web_viewCellTop(int y) {
    const explorer::GridView* view = shownView();
    return view != nullptr ? clampedPixels(view->cellTop(y)) : 0;
}

EMSCRIPTEN_KEEPALIVE int web_viewCellPixels() {
    const explorer::GridView* view = shownView();
    return view != nullptr
               ? clampedPixels(std::max<std::int64_t>(1, view->cellLeft(1) - view->cellLeft(0)))
               : 0;
}

}  // extern "C"
