// A PNG file decoded again as RGB rows, for tests that check the pictures a program wrote.
#pragma once

#include <png.h>

#include <vector>

namespace test_support {

// Three bytes a pixel, row after row; empty when the file cannot be read as a PNG.
inline std::vector<png_byte> decodePng(const char* path, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> pixels;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        return pixels;
    }
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        pixels.clear();
    }
    width = image.width;
    height = image.height;
    return pixels;
}

}  // namespace test_support
