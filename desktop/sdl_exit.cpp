// SDL_Quit at exit, except when the process is already going down for a failure.
#include "sdl_exit.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// A non-zero status means a start-up that failed (and shut SDL down itself), an allocation
// that failed, or Xlib ending the process because the display connection was lost. In the last
// case SDL_Quit would wait for ever on the dead connection, spinning at full speed and deaf to
// SIGTERM, so SDL is left to the process exit whenever the status is not 0.
void quitSdlOnCleanExit(int status, void*) {
    if (status == EXIT_SUCCESS) {
        SDL_Quit();
    }
}

}  // namespace

void quitSdlAtExit() {
    static bool registered = false;
    if (!registered) {
        on_exit(quitSdlOnCleanExit, nullptr);
        registered = true;
    }
}
