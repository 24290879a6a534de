// The explorer page's grid file in the browser's storage: a save is kept there at once or is
// no save, and the page asks whether the grid has changes and opens the file another tab kept.
#include "explorer_app.h"

#include <emscripten.h>

#include <string>

namespace {

// The page keeps the file as soon as the program has written it; its answer is why not, or
// nothing.
bool keepInBrowser(const std::string& /*path*/, std::string& why) {
    why = emscripten_run_script_string("Module.keepGridNow ? Module.keepGridNow() : ''");
    return why.empty();
}

const bool kKeptInBrowser = (explorer::keepSavedGrid = keepInBrowser, true);

}  // namespace

extern "C" {

// 1 when the grid has changes that its file does not hold.
EMSCRIPTEN_KEEPALIVE int web_gridUnsaved() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr && explorer::gridUnsaved(*state) ? 1 : 0;
}

// Opens the grid file, as Open does; 0 when it could not (the panel says why).
EMSCRIPTEN_KEEPALIVE int web_openGrid() {
    explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr) {
        return 0;
    }
    const int opened = explorer::openGrid(*state) ? 1 : 0;
    state->redraw = true;
    return opened;
}

}  // extern "C"
