// Reading a whole SDL stream, for the browser build's bitmap and font calls.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace web {

// All the bytes of the stream, from its start; false, with the reason in SDL_GetError, when
// it cannot be read or holds more than limit bytes.
bool readStream(SDL_RWops* stream, std::size_t limit, std::vector<std::uint8_t>& bytes);

}  // namespace web
