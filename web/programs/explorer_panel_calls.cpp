// The call the explorer's page makes after a pass that drew: the panel's lines and the parts
// of the picture it shows, as JSON, so the page writes the panel as its own text.
#include "explorer_app.h"
#include "explorer_panel_page.h"

#include <emscripten.h>

#include <string>

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* web_panelText() {
    static std::string text;
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    text = state != nullptr ? explorer::panelPageJson(explorer::currentPanelPage(*state)) : "";
    return text.c_str();
}

}  // extern "C"
