// Panning by keys: a quarter of the area at a time, so that a few presses cross a zoomed grid.
#include "pan_keys.h"

#include "explorer_app.h"
#include "explorer_layout.h"

namespace explorer {

namespace {

void panView(ExplorerState& s, int dx, int dy) {
    s.redraw |= s.view.panBy(dx, dy);
}

}  // namespace

void panLeft(ExplorerState& s) {
    panView(s, kGridAreaWidth / 4, 0);
}

void panRight(ExplorerState& s) {
    panView(s, -kGridAreaWidth / 4, 0);
}

void panUp(ExplorerState& s) {
    panView(s, 0, kGridAreaHeight / 4);
}

void panDown(ExplorerState& s) {
    panView(s, 0, -kGridAreaHeight / 4);
}

bool panFromKey(ExplorerState& s, const SDL_keysym& key) {
    if ((key.mod & KMOD_SHIFT) == 0 || s.view.showsWholeGrid()) {
        return false;
    }
    switch (key.sym) {
        case SDLK_LEFT:
            panLeft(s);
            return true;
        case SDLK_RIGHT:
            panRight(s);
            return true;
        case SDLK_UP:
            panUp(s);
            return true;
        case SDLK_DOWN:
            panDown(s);
            return true;
        default:
            return false;
    }
}

bool viewPans(const ExplorerState& s) {
    return !s.comparing && !s.view.showsWholeGrid();
}

}  // namespace explorer
