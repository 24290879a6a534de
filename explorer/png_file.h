// Writes part of a surface as a PNG picture.
#pragma once

#include <string>

struct SDL_Surface;

namespace explorer {

// The w x h pixels from (x, y) as 8-bit RGB; false, with the reason, when the file cannot be
// written (an old file of that name then stays as it was).
bool writePng(SDL_Surface* surface, int x, int y, int w, int h, const std::string& path,
              std::string& reason);

}  // namespace explorer
