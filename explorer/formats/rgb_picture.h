// A picture as RGB bytes, the form the animations' frames take between drawing and encoding.
#pragma once

#include <cstdint>
#include <vector>

namespace explorer {

// Three bytes a pixel, row after row.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

}  // namespace explorer
