// Reads the pointer through SDL's mouse state, which tests place with SDL_WarpMouse.
#include "pointer.h"

#include <SDL.h>

PointerPosition readPointer() {
    PointerPosition position{0, 0};
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}
