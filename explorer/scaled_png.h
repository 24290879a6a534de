// A picture of a surface's part as PNG bytes at a whole scale factor.
#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace explorer {

// As encodePng, each pixel a square of scale x scale (1 gives encodePng's bytes).
bool encodeScaledPng(SDL_Surface* surface, int x, int y, int w, int h, int scale,
                     std::vector<unsigned char>& png, std::string& reason);

}  // namespace explorer
