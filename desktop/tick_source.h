// Where the demos read the millisecond tick count: SDL_GetTicks in the programs, a stepped clock
// in the pacing tests.
#pragma once

#include <cstdint>

using TickFunction = std::uint32_t (*)();

extern TickFunction tickSource;

inline std::uint32_t readTicks() {
    return tickSource();
}
