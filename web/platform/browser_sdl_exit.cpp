// The browser build's quitSdlAtExit: the page owns the loop and the program never reaches its
// exit, so there is nothing to register (and the C library has no on_exit).
#include "sdl_exit.h"

void quitSdlAtExit() {}
