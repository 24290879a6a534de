// Animated GIF pictures through giflib: a palette of up to 256 colours for the whole animation,
// and each frame after the first only the rectangle that changed, laid over the one before.
#pragma once

#include "rgb_picture.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct GifFileType GifFileType;

namespace explorer {

// Colours as 0xRRGGBB.
std::uint32_t colourOf(const RgbPicture& picture, std::size_t pixel);

// The colours of the pictures in order of first sight; more than 256 are reduced to the
// nearest of a fixed cube of 6 x 7 x 6 levels by the writer.
class GifPalette {
public:
    void add(const RgbPicture& picture);
    const std::vector<std::uint32_t>& colours() const { return colours_; }
    bool exact() const { return colours_.size() <= 256; }

private:
    std::vector<std::uint32_t> colours_;
    std::vector<std::uint32_t> seen_;  // sorted, for the look-up
};

class GifWriter {
public:
    // An animation of width x height pixels that loops, each frame shown delay hundredths of a
    // second.
    GifWriter(int width, int height, const GifPalette& palette, int delay);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;  // owns giflib's handle
    GifWriter& operator=(const GifWriter&) = delete;

    // False, with the reason, when giflib refuses; the frame must be of the animation's size.
    bool addFrame(const RgbPicture& frame, std::string& reason);
    // The whole file's bytes once every frame is in.
    bool finish(std::vector<unsigned char>& bytes, std::string& reason);

    std::size_t frames() const { return frames_; }

private:
    std::uint8_t indexOf(std::uint32_t colour);
    bool start(std::string& reason);

    int width_;
    int height_;
    int delay_;
    std::vector<std::uint32_t> palette_;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> lookup_;  // sorted by colour
    bool exact_;
    GifFileType* gif_ = nullptr;
    std::vector<unsigned char> bytes_;
    RgbPicture previous_;
    std::size_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace explorer
