// Part of a surface as a PNG picture.
#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace explorer {

// The w x h pixels from (x, y) as the bytes of an 8-bit RGB PNG file; false, with the reason,
// when they cannot be encoded.
bool encodePng(SDL_Surface* surface, int x, int y, int w, int h, std::vector<unsigned char>& png,
               std::string& reason);

}  // namespace explorer
