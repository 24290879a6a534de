// What the stealth page calls into the program: a save of the map while it runs, for when the
// page is hidden or closed, or its map is downloaded.
#include "terrain_map.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void web_saveStealthMap() {
    saveMap();
}
