// The desktop's reading of the rules' inputs: this process's environment and the video driver
// SDL chose. A host whose programs have no such environment (the browser) builds its own unit
// in this one's place, as it does for the main loop.
#include "display_check.h"

#include <SDL.h>

#include <cstdlib>

namespace desktop {

bool displayMissingBeforeStart() {
    return noDisplayNamed(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                          std::getenv("WAYLAND_DISPLAY"));
}

bool displayMissingAfterStart() {
    char driver[64] = "";
    if (SDL_VideoDriverName(driver, static_cast<int>(sizeof driver)) == nullptr) {
        return false;
    }
    return windowlessDriverUnasked(driver, std::getenv("SDL_VIDEODRIVER"));
}

}  // namespace desktop
