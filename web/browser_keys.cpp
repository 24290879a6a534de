#include "browser_keys.h"

#include <SDL_keysym.h>

namespace web {

namespace {

// Emscripten gives such a key its SDL 2 scan code with bit 10 set.
constexpr int kScanCodeBit = 1 << 10;

struct KeyPair {
    int scanCode;
    SDLKey key;
};

constexpr KeyPair kKeys[] = {
    {74, SDLK_HOME},     {75, SDLK_PAGEUP},  {77, SDLK_END},      {78, SDLK_PAGEDOWN},
    {79, SDLK_RIGHT},    {80, SDLK_LEFT},    {81, SDLK_DOWN},     {82, SDLK_UP},
    {86, SDLK_KP_MINUS}, {87, SDLK_KP_PLUS}, {88, SDLK_KP_ENTER},
};

}  // namespace

int desktopKeyOf(int browserKey) {
    for (const KeyPair& pair : kKeys) {
        if (browserKey == (pair.scanCode | kScanCodeBit)) {
            return pair.key;
        }
    }
    return 0;
}

}  // namespace web
