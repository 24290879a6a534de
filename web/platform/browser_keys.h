// The browser's keys in SDL 1.2's terms: the key symbol of a key code, and the modifier a key
// holds.
#pragma once

#include <SDL_keysym.h>

namespace web {

// SDL 1.2's symbol for the key with the browser's code keyCode: the lower-case letter for a
// letter, the character for the other keys that type one on the main keys, the named key for
// the keys without one that the programs use, SDLK_UNKNOWN for every other key (the keypad's
// digits among them, whose codes would otherwise read as letters).
SDLKey desktopKeyOf(int keyCode);

// The modifier a held key sets (Shift, Ctrl or Alt, left or right by its location), KMOD_NONE
// for every other key.
SDLMod modifierOf(int keyCode, int location);

}  // namespace web
