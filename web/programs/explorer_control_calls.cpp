// The calls of the explorer page's own controls that are no key: the key chooser, the grid
// maker, prediction's taps and the Lab panel. Each goes through the window's own changes.
#include "explorer_app.h"
#include "grid_lab.h"
#include "key_names.h"
#include "page_requests.h"
#include "panel_json.h"
#include "scenario_run.h"

#include <emscripten.h>

#include <string>

namespace {

// What the last call has to say, for web_controlText.
std::string controlText;

// The last grid made here, so that making another over it asks nothing until it is painted.
explorer::GridSetup lastMade;
bool madeOne = false;

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

extern "C" {

// The key in use, by the name --key takes; empty before the window runs.
EMSCRIPTEN_KEEPALIVE const char* web_keyName() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr ? explorer::keyNameOf(state->settings) : "";
}

// The key of that name runs, as k runs the next; 0 for a name of no key (the panel says so).
EMSCRIPTEN_KEEPALIVE int web_chooseKey(const char* name) {
    explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr && explorer::chooseKeyByName(*state, name) ? 1 : 0;
}

// 1 while prediction asks: a tap on the grid then answers instead of painting or inspecting.
EMSCRIPTEN_KEEPALIVE int web_predicting() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr && state->exercises.quiz.on ? 1 : 0;
}

// A grid made from the fields, shown in place of the grid; 0 with why (web_controlText) when a
// field is refused, and the grid is then as it was.
EMSCRIPTEN_KEEPALIVE int web_generateGrid(const char* kind, const char* seed, const char* size,
                                          const char* density) {
    explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr) {
        controlText = "The program has not started yet.";
        return 0;
    }
    explorer::GenerationRequest request;
    if (!explorer::parseGenerationFields(kind, seed, size, density, request, controlText)) {
        return 0;
    }
    explorer::installGenerated(*state, request);
    lastMade = explorer::currentSetup(*state);
    madeOne = true;
    controlText = state->message;
    return 1;
}

// 1 when making a grid would drop painting that is not saved: the grid differs from its file
// and is not the grid last made here as it was made.
EMSCRIPTEN_KEEPALIVE int web_gridChangesUnsaved() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr || !explorer::gridUnsaved(*state)) {
        return 0;
    }
    return madeOne && explorer::currentSetup(*state) == lastMade ? 0 : 1;
}

// The lab on the grid shown under the rule in use: {"ran":true,"csv":...,"svg":...} or
// {"ran":false,"message":...}.
EMSCRIPTEN_KEEPALIVE int web_runLab() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr) {
        controlText = R"({"ran":false,"message":"The program has not started yet."})";
        return 0;
    }
    const explorer::GridLab lab =
        explorer::runGridLab(explorer::currentSetup(*state), state->settings.diagonals,
                             fileNameOf(state->gridPath), explorer::steadyMilliseconds);
    controlText = lab.ran ? R"({"ran":true,"csv":)" + explorer::jsonString(lab.csv) + R"(,"svg":)" +
                                explorer::jsonString(lab.svg) + "}"
                          : R"({"ran":false,"message":)" + explorer::jsonString(lab.message) + "}";
    return lab.ran ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_controlText() {
    return controlText.c_str();
}

}  // extern "C"
