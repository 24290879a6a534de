// What a TTF_Font is in the browser build: the font file known by its bytes' fingerprint, at
// the size and style the program asked for.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>

namespace web {

struct Font {
    std::uint64_t fingerprint;
    int pointSize;
    int style;
};

inline Font* asFont(TTF_Font* font) {
    return reinterpret_cast<Font*>(font);
}

}  // namespace web
