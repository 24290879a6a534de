// The calls the explorer's page makes for a file the learner opens from the device (picker or
// drag and drop): the page puts it in the program's file system and the window opens it as
// its grid file, with the desktop's messages for a bad one; Save then writes it there.
#include "explorer_app.h"

#include <emscripten.h>

extern "C" {

// Opens the file at path as the grid file; 0 when it was refused (the panel says why, and the
// grid is as it was).
EMSCRIPTEN_KEEPALIVE int web_openGridFile(const char* path) {
    explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr) {
        return 0;
    }
    explorer::ExplorerState& s = *state;
    const std::string before = s.gridPath;
    s.gridPath = path;
    if (explorer::openGrid(s)) {
        return 1;
    }
    // A refused file is not the grid file: Open and Save go on with the one before.
    s.gridPath = before;
    return 0;
}

// The map the last scenario refused for want of it looks for, where its rule looks (so the
// page can ask for that file and put it there); empty when none is wanted.
EMSCRIPTEN_KEEPALIVE const char* web_scenarioMapWanted() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr ? state->scenario.missingMap.c_str() : "";
}

// The grid file Open reads and Save writes, for the page's download.
EMSCRIPTEN_KEEPALIVE const char* web_gridPath() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr ? state->gridPath.c_str() : "";
}

}  // extern "C"
