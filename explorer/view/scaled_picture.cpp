// Enlarging pictures pixel by pixel, read through the surface's own format.
#include "scaled_picture.h"

#include <SDL.h>

#include <algorithm>

namespace explorer {

namespace {

// The raw value in the surface's own format, for SDL_GetRGB to decode. Rows are found by pitch
// because they may be padded beyond w * bytes. Nothing is checked here: the caller keeps (x, y)
// inside and holds the lock.
Uint32 pixelOf(SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    switch (bytes) {
        case 4:
            return *reinterpret_cast<const Uint32*>(at);
        case 2:
            return *reinterpret_cast<const Uint16*>(at);
        // No integer type has three bytes, so the value is put together in the machine's byte
        // order, as the format's masks expect it.
        case 3:
            return SDL_BYTEORDER == SDL_BIG_ENDIAN
                       ? static_cast<Uint32>(at[0] << 16 | at[1] << 8 | at[2])
                       : static_cast<Uint32>(at[0] | at[1] << 8 | at[2] << 16);
        default:
            return *at;
    }
}

// A rectangle that sticks out is refused whole, not clipped. On a source 640 wide, x = 600 with w
// = 40 passes and w = 41 does not.
bool inside(SDL_Surface* source, int x, int y, int w, int h) {
    return source != nullptr && x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= source->w &&
           y + h <= source->h;
}

}  // namespace

// An empty vector is the only sign of failure. Two pixels by one at scale 3 give rows of 6 pixels,
// 3 rows and 6 * 3 * 3 = 54 bytes, with no padding between rows.
std::vector<std::uint8_t> scaledRgb(SDL_Surface* source, int x, int y, int w, int h, int scale) {
    std::vector<std::uint8_t> rgb;
    if (!inside(source, x, y, w, h) || scale < kLeastScale || scale > kLargestScale ||
        static_cast<long long>(w) * scale > kLargestScaledSide ||
        static_cast<long long>(h) * scale > kLargestScaledSide) {
        return rgb;
    }
    const std::size_t width = static_cast<std::size_t>(w) * static_cast<std::size_t>(scale);
    rgb.resize(width * static_cast<std::size_t>(h) * static_cast<std::size_t>(scale) * 3);
    // SDL may require the lock before pixels are read directly. There is no return between here
    // and the unlock, and a new one would have to unlock first.
    SDL_LockSurface(source);
    for (int row = 0; row < h; ++row) {
        // The first enlarged row of this source row. With scale 3 and width 6, source row 1 starts
        // at byte 1 * 3 * 6 * 3 = 54.
        std::uint8_t* line = rgb.data() + static_cast<std::size_t>(row) *
                                              static_cast<std::size_t>(scale) * width * 3;
        for (int column = 0; column < w; ++column) {
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(pixelOf(source, x + column, y + row), source->format, &r, &g, &b);
            for (int copy = 0; copy < scale; ++copy) {
                // At scale 3, column 1 fills enlarged pixels 3, 4 and 5, which are bytes 9 to 17
                // of the line.
                std::uint8_t* at = line + (static_cast<std::size_t>(column) * scale + copy) * 3;
                at[0] = r;
                at[1] = g;
                at[2] = b;
            }
        }
        // The other rows of the square are copies of the first.
        for (int copy = 1; copy < scale; ++copy) {
            std::copy(line, line + width * 3, line + static_cast<std::size_t>(copy) * width * 3);
        }
    }
    SDL_UnlockSurface(source);
    return rgb;
}

// The range checks are left to scaledRgb, whose empty result becomes null here before any surface
// is made.
SDL_Surface* scaledCopy(SDL_Surface* source, int x, int y, int w, int h, int scale) {
    const std::vector<std::uint8_t> rgb = scaledRgb(source, x, y, w, h, scale);
    if (rgb.empty()) {
        return nullptr;
    }
    // These masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and must agree
    // with the shifts below. The alpha mask of 0 makes a surface without alpha.
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, w * scale, h * scale, 32, 0x00ff0000,
                                             0x0000ff00, 0x000000ff, 0);
    if (copy == nullptr) {
        return nullptr;
    }
    SDL_LockSurface(copy);
    for (int row = 0; row < copy->h; ++row) {
        // The surface's rows are stepped by its pitch, while the rows of rgb are packed tightly,
        // so the two offsets are worked out apart.
        auto* line =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + row * copy->pitch);
        for (int column = 0; column < copy->w; ++column) {
            const std::uint8_t* at =
                rgb.data() + (static_cast<std::size_t>(row) * copy->w + column) * 3;
            line[column] =
                static_cast<Uint32>(at[0]) << 16 | static_cast<Uint32>(at[1]) << 8 | at[2];
        }
    }
    SDL_UnlockSurface(copy);
    return copy;
}

}  // namespace explorer
