// Writing the animation with giflib into memory: the global colour map, the loop extension,
// and per frame a graphics control block that keeps the frame before and the changed rectangle.
#include "gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace explorer {

namespace {

// The three counts multiply to 6 * 7 * 6 = 252 colours, which fits the 256 that a one-byte pixel
// index can name.
constexpr int kRedLevels = 6;
constexpr int kGreenLevels = 7;
constexpr int kBlueLevels = 6;

// giflib's output callback: UserData is the vector given to EGifOpen, and returning the full
// length tells giflib that everything was written.
int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

std::string gifError(const char* what, int code) {
    const char* text = GifErrorString(code);
    return std::string(what) + ": " + (text != nullptr ? text : "giflib error");
}

int level(std::uint32_t value, int levels) {
    // Adding 127 rounds to the nearest level: 128 with 6 levels gives (128 * 5 + 127) / 255 = 3.
    return static_cast<int>((value * static_cast<std::uint32_t>(levels - 1) + 127) / 255);
}

std::uint32_t levelValue(int index, int levels) {
    // Spreads the levels over 0 to 255 so that both ends are reached: with 6 levels, index 3 gives
    // 153 and index 5 gives 255.
    return static_cast<std::uint32_t>(index * 255 / (levels - 1));
}

// The rows and columns where two pictures of one size differ; false when they do not.
bool changedRectangle(const RgbPicture& a, const RgbPicture& b, int& left, int& top, int& right,
                      int& bottom) {
    // The bounds start inside out so that the first difference sets them. If there is none, right
    // stays -1, which is the result tested at the end, and left and top hold the width and height,
    // not a usable rectangle.
    left = a.width;
    top = a.height;
    right = -1;
    bottom = -1;
    for (int y = 0; y < a.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) * 3;
        if (std::memcmp(&a.rgb[row], &b.rgb[row], static_cast<std::size_t>(a.width) * 3) == 0) {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < a.width; ++x) {
            if (std::memcmp(&a.rgb[row + static_cast<std::size_t>(x) * 3],
                            &b.rgb[row + static_cast<std::size_t>(x) * 3], 3) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right >= 0;
}

}  // namespace

// pixel counts pixels, not bytes. The packed value has red highest, so bytes 255, 128, 0 give
// 0xff8000, and colours can be sorted and compared as plain integers.
std::uint32_t colourOf(const RgbPicture& picture, std::size_t pixel) {
    const std::uint8_t* at = &picture.rgb[pixel * 3];
    return static_cast<std::uint32_t>(at[0]) << 16 | static_cast<std::uint32_t>(at[1]) << 8 | at[2];
}

// seen_ is kept sorted for the binary search, while colours_ keeps the order of first appearance,
// which becomes the index order of an exact palette.
void GifPalette::add(const RgbPicture& picture) {
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // A packed colour uses only 24 bits, so this start value equals none of them and the first
    // pixel is not skipped.
    std::uint32_t last = UINT32_MAX;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t colour = colourOf(picture, i);
        // Neighbouring pixels mostly share a colour: skip the search for a run.
        if (colour == last) {
            continue;
        }
        last = colour;
        const auto place = std::lower_bound(seen_.begin(), seen_.end(), colour);
        if (place == seen_.end() || *place != colour) {
            seen_.insert(place, colour);
            colours_.push_back(colour);
        }
    }
}

GifWriter::GifWriter(int width, int height, const GifPalette& palette, int delay)
    : width_(width), height_(height), delay_(delay), exact_(palette.exact()) {
    if (exact_) {
        palette_ = palette.colours();
    } else {
        // Blue varies fastest, then green, then red; indexOf computes positions by the same order,
        // so the loops and its formula must change together.
        for (int r = 0; r < kRedLevels; ++r) {
            for (int g = 0; g < kGreenLevels; ++g) {
                for (int b = 0; b < kBlueLevels; ++b) {
                    palette_.push_back(levelValue(r, kRedLevels) << 16 |
                                       levelValue(g, kGreenLevels) << 8 |
                                       levelValue(b, kBlueLevels));
                }
            }
        }
    }
    // Each colour travels with its palette index, so sorting by colour for the binary search does
    // not lose the index. The one-byte cast holds for at most 256 entries.
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        lookup_.emplace_back(palette_[i], static_cast<std::uint8_t>(i));
    }
    std::sort(lookup_.begin(), lookup_.end());
}

GifWriter::~GifWriter() {
    // Closes a GIF that finish did not. Closing can still write through the callback, which works
    // because bytes_ outlives the destructor's body.
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

std::uint8_t GifWriter::indexOf(std::uint32_t colour) {
    if (exact_) {
        // Pairing the colour with index 0 makes the search land on the colour's own entry if it
        // has one; a colour that is not in the palette gets index 0.
        const auto place = std::lower_bound(lookup_.begin(), lookup_.end(),
                                            std::make_pair(colour, std::uint8_t{0}));
        return place != lookup_.end() && place->first == colour ? place->second : 0;
    }
    const int r = level(colour >> 16 & 0xff, kRedLevels);
    const int g = level(colour >> 8 & 0xff, kGreenLevels);
    const int b = level(colour & 0xff, kBlueLevels);
    // For 0xff8000 the levels are 5, 3 and 0, so the index is (5 * 7 + 3) * 6 + 0 = 228.
    return static_cast<std::uint8_t>((r * kGreenLevels + g) * kBlueLevels + b);
}

bool GifWriter::start(std::string& reason) {
    int error = 0;
    gif_ = EGifOpen(&bytes_, writeToVector, &error);
    if (gif_ == nullptr) {
        reason = gifError("cannot start the GIF", error);
        return false;
    }
    // Selects GIF89a, the version that has the loop and graphics control extensions used here.
    EGifSetGifVersion(gif_, true);
    // giflib takes colour maps of a power of two, 2 at least.
    int size = 2;
    // Rounds up to a power of two: 5 colours give 8 entries and 252 give 256, with the spare ones
    // left black.
    while (size < static_cast<int>(palette_.size())) {
        size *= 2;
    }
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        colours[i] = GifColorType{static_cast<GifByteType>(palette_[i] >> 16),
                                  static_cast<GifByteType>(palette_[i] >> 8 & 0xff),
                                  static_cast<GifByteType>(palette_[i] & 0xff)};
    }
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    if (map == nullptr) {
        reason = "cannot make the GIF's colour map";
        return false;
    }
    const int described = EGifPutScreenDesc(gif_, width_, height_, 8, 0, map);
    // giflib keeps its own copy of the map, so this one is freed at once, before the result is
    // tested, and no return path leaks it.
    GifFreeMapObject(map);
    if (described == GIF_ERROR) {
        reason = gifError("cannot write the GIF", gif_->Error);
        return false;
    }
    // The loop extension: play the animation round and round.
    static const GifByteType kLoop[] = {1, 0, 0};
    // The 11 is the length of the application name, and the zero count in the last two bytes of
    // kLoop means repeating without end. This must precede the first frame.
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        reason = gifError("cannot write the GIF", gif_->Error);
        return false;
    }
    return true;
}

bool GifWriter::addFrame(const RgbPicture& frame, std::string& reason) {
    // failed_ is sticky: after a write breaks off midway the stream can't be continued, so later
    // frames are refused and finish reports failure.
    if (failed_ || frame.width != width_ || frame.height != height_) {
        reason = "a frame of another size than the animation's";
        failed_ = true;
        return false;
    }
    // The header waits for the first frame, so a null gif_ is also how finish recognises an
    // animation without frames.
    if (gif_ == nullptr && !start(reason)) {
        failed_ = true;
        return false;
    }
    int left = 0;
    int top = 0;
    int right = width_ - 1;
    int bottom = height_ - 1;
    // A frame like the one before still takes its time, as one pixel drawn again.
    if (frames_ > 0 && !changedRectangle(previous_, frame, left, top, right, bottom)) {
        // All four bounds need setting here, since changedRectangle has left them at the width,
        // the height and -1.
        left = right = 0;
        top = bottom = 0;
    }
    GraphicsControlBlock control{};
    // Each frame stays on screen under the next one, which is why sending only the changed
    // rectangle is enough; DelayTime below is in hundredths of a second.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    const int width = right - left + 1;
    // A graphics control extension applies to the image that follows it, so it goes first. The
    // null colour map makes the frame use the global one.
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, left, top, width, bottom - top + 1, false, nullptr) == GIF_ERROR) {
        reason = gifError("cannot write the GIF", gif_->Error);
        failed_ = true;
        return false;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // line holds only the rectangle's columns, so x is shifted by left, while the source
            // pixel is found with the full width_.
            line[static_cast<std::size_t>(x - left)] = indexOf(
                colourOf(frame, static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)));
        }
        if (EGifPutLine(gif_, line.data(), width) == GIF_ERROR) {
            reason = gifError("cannot write the GIF", gif_->Error);
            failed_ = true;
            return false;
        }
    }
    // Keeps the full frame in its original colours, so the next comparison is made before any
    // reduction to the palette.
    previous_ = frame;
    ++frames_;
    return true;
}

bool GifWriter::finish(std::vector<unsigned char>& bytes, std::string& reason) {
    if (failed_ || gif_ == nullptr) {
        reason = failed_ ? "the GIF could not be written" : "an animation needs a frame";
        return false;
    }
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // Cleared whether or not closing succeeded, so the destructor does not close the same handle
    // again.
    gif_ = nullptr;
    if (closed == GIF_ERROR) {
        reason = gifError("cannot finish the GIF", error);
        return false;
    }
    // The bytes are handed over only after closing, because EGifCloseFile writes the GIF's end
    // marker into bytes_.
    bytes = std::move(bytes_);
    return true;
}

}  // namespace explorer
