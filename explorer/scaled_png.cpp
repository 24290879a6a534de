// Scaled PNG pictures: the enlarged copy encoded as any picture is.
#include "scaled_png.h"

#include "png_file.h"
#include "scaled_picture.h"

#include <SDL.h>

namespace explorer {

// Encodes part of a surface as PNG, enlarging it first unless the scale is 1, when encodePng gets
// the surface directly. An enlargement beyond kLargestScaledSide on either side is refused with a
// reason before any copy is made.
bool encodeScaledPng(SDL_Surface* surface, int x, int y, int w, int h, int scale,
                     std::vector<unsigned char>& png, std::string& reason) {
    if (scale == 1) {
        return encodePng(surface, x, y, w, h, png, reason);
    }
    // Widened before multiplying: a width of 65536 at scale 32768 gives 2147483648, one more than
    // a 32-bit int holds.
    if (static_cast<long long>(w) * scale > kLargestScaledSide ||
        static_cast<long long>(h) * scale > kLargestScaledSide) {
        reason = "the picture at scale " + std::to_string(scale) + " would be " +
                 std::to_string(static_cast<long long>(w) * scale) + " x " +
                 std::to_string(static_cast<long long>(h) * scale) + " pixels; the most is " +
                 std::to_string(kLargestScaledSide) + " a side";
        return false;
    }
    SDL_Surface* scaled = scaledCopy(surface, x, y, w, h, scale);
    if (scaled == nullptr) {
        reason = std::string("cannot make the picture at scale ") + std::to_string(scale) + ": " +
                 SDL_GetError();
        return false;
    }
    // The copy holds only the part asked for, so it is encoded from its own corner and not from x
    // and y.
    const bool encoded = encodePng(scaled, 0, 0, scaled->w, scaled->h, png, reason);
    // Freed whether or not the encoding worked, which is why the result is held in a variable
    // first.
    SDL_FreeSurface(scaled);
    return encoded;
}

}  // namespace explorer
