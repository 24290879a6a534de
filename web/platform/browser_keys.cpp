#include "browser_keys.h"

namespace web {

namespace {

struct KeyPair {
    int keyCode;
    SDLKey key;
};

// The keys other than letters and digits that have a symbol here: the ones that type a
// character on the main keys (some codes only in some browsers), the named keys the programs
// use, and the keypad's plus and minus.
constexpr KeyPair kKeys[] = {
    {8, SDLK_BACKSPACE},      {9, SDLK_TAB},         {13, SDLK_RETURN},       {27, SDLK_ESCAPE},
    {32, SDLK_SPACE},         {33, SDLK_PAGEUP},     {34, SDLK_PAGEDOWN},     {35, SDLK_END},
    {36, SDLK_HOME},          {37, SDLK_LEFT},       {38, SDLK_UP},           {39, SDLK_RIGHT},
    {40, SDLK_DOWN},          {46, SDLK_DELETE},     {59, SDLK_SEMICOLON},    {61, SDLK_EQUALS},
    {107, SDLK_KP_PLUS},      {109, SDLK_KP_MINUS},  {173, SDLK_MINUS},       {186, SDLK_SEMICOLON},
    {187, SDLK_EQUALS},       {188, SDLK_COMMA},     {189, SDLK_MINUS},       {190, SDLK_PERIOD},
    {191, SDLK_SLASH},        {192, SDLK_BACKQUOTE}, {219, SDLK_LEFTBRACKET}, {220, SDLK_BACKSLASH},
    {221, SDLK_RIGHTBRACKET}, {222, SDLK_QUOTE},
};

constexpr int kKeyCodeA = 65;
constexpr int kKeyCodeZ = 90;
constexpr int kKeyCode0 = 48;
constexpr int kKeyCode9 = 57;

constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kRightLocation = 2;

}  // namespace

SDLKey desktopKeyOf(int keyCode) {
    if (keyCode >= kKeyCodeA && keyCode <= kKeyCodeZ) {
        return static_cast<SDLKey>(SDLK_a + (keyCode - kKeyCodeA));
    }
    if (keyCode >= kKeyCode0 && keyCode <= kKeyCode9) {
        return static_cast<SDLKey>(SDLK_0 + (keyCode - kKeyCode0));
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.keyCode == keyCode) {
            return pair.key;
        }
    }
    return SDLK_UNKNOWN;
}

SDLMod modifierOf(int keyCode, int location) {
    const bool right = location == kRightLocation;
    switch (keyCode) {
        case kShift:
            return right ? KMOD_RSHIFT : KMOD_LSHIFT;
        case kControl:
            return right ? KMOD_RCTRL : KMOD_LCTRL;
        case kAlt:
            return right ? KMOD_RALT : KMOD_LALT;
        default:
            return KMOD_NONE;
    }
}

}  // namespace web
