// Bitmaps converted once to the pixel format of the surface they are drawn on, so that every
// blit is a copy of rows instead of a conversion of each pixel.
#pragma once

struct SDL_Surface;

namespace widgets {

// A copy of bitmap in target's pixel format, colour key included, when blitting the copy
// gives exactly the pixels that blitting bitmap itself would, whatever lies under it; null
// otherwise (for instance when the conversion would make another colour equal to the key).
SDL_Surface* copyInFormatOf(SDL_Surface* bitmap, SDL_Surface* target);

// Replaces bitmap by such a copy and frees the original; leaves it as it is when no exact
// copy can be made.
void convertToFormatOf(SDL_Surface*& bitmap, SDL_Surface* target);

}  // namespace widgets
