// How every program shuts SDL down at exit.
#pragma once

// Registers SDL_Quit to run at program exit, once however often it is called. It runs when the
// program ends with status 0 and is skipped otherwise (see sdl_exit.cpp).
void quitSdlAtExit();
