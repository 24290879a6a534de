// Reading a whole SDL stream, for the browser build's bitmap and font calls.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace web {

// All the bytes of the stream, from its start, closing it when closeWhenDone is not 0 as SDL's
// readers do; false, with the reason in SDL_GetError, when there is no stream or it cannot be
// read or holds more than limit bytes.
bool readStream(SDL_RWops* stream, int closeWhenDone, std::size_t limit,
                std::vector<std::uint8_t>& bytes);

}  // namespace web
