// An RGB colour as the drawing primitives and the text renderer take it, by value.
#pragma once

#include <cstdint>

struct Colour {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t unused;  // has no effect on anything drawn
};

constexpr Colour kWhite{255, 255, 255, 0};
constexpr Colour kBlack{0, 0, 0, 0};
constexpr Colour kRed{255, 0, 0, 0};
constexpr Colour kBlue{0, 0, 255, 0};
