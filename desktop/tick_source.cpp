// The programs' clock is SDL's tick counter.
#include "tick_source.h"

#include <SDL.h>

TickFunction tickSource = SDL_GetTicks;
