// Reads a Windows BMP file image into a surface of our own memory, for the browser build.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

namespace web {

// Uncompressed BMPs of 8 bits with a palette, 24 and 32 bits, stored bottom-up or top-down, as
// the desktop's SDL_LoadBMP gives them: an 8-bit palettised, 24-bit or 32-bit surface. Anything
// else, or a file cut short, gives null with the reason in SDL_GetError; no byte outside the
// image is ever read.
SDL_Surface* decodeBmp(const std::uint8_t* data, std::size_t size);

}  // namespace web
