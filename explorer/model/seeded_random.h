// The project's own random numbers: one 64-bit generator and its mapping to ranges, written
// out so that a seed gives the same numbers in every build (the C++ libraries' distributions
// differ between the desktop's and the browser's).
#pragma once

#include <cstdint>

namespace explorer {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}

    // The next 64 bits: a splitmix step, which is fine for shapes of a grid and has no
    // weak seeds (0 included).
    std::uint64_t next();

    // A whole number from 0 to bound - 1, without the bias of a plain remainder: values from
    // the incomplete last block are drawn again. bound must be at least 1.
    std::uint32_t below(std::uint32_t bound);

    // True with a chance of millionths / 1000000.
    bool chance(std::uint32_t millionths);

private:
    std::uint64_t state;
};

}  // namespace explorer
