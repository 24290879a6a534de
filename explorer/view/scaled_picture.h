// Part of a surface enlarged by a whole factor, each pixel a square of that many pixels, for
// pictures on slides and handouts that stay sharp.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace explorer {

// The smallest and largest factors --scale takes.
constexpr int kLeastScale = 1;
constexpr int kLargestScale = 8;
// The largest side of an enlarged picture, which keeps it within a few hundred megabytes.
constexpr int kLargestScaledSide = 8192;

// A new 32-bit surface of w x h pixels from (x, y) of the source, each scale x scale; null
// when it cannot be made. The caller frees it.
SDL_Surface* scaledCopy(SDL_Surface* source, int x, int y, int w, int h, int scale);

// The same pixels as RGB bytes, row after row.
std::vector<std::uint8_t> scaledRgb(SDL_Surface* source, int x, int y, int w, int h, int scale);

}  // namespace explorer
