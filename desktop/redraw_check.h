// Tells whether a frame would look exactly like the one already drawn, by comparing everything
// the drawing reads with what it read last time; a pass whose picture cannot have changed may
// then skip drawing and showing it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace desktop {

class RedrawCheck {
public:
    // Starts listing what this frame's picture is made from.
    void begin() { current_.clear(); }

    // One input of the drawing, as its bytes.
    void add(const void* bytes, std::size_t size);

    // A value without padding, so that equal bytes mean an equal input. Floats count too:
    // equal bits draw alike, and values that compare equal with other bits (0.0 and -0.0)
    // only cost a needless redraw.
    template <typename T>
    void addValue(const T& value) {
        static_assert(std::is_arithmetic<T>::value || std::is_pointer<T>::value ||
                          std::has_unique_object_representations<T>::value,
                      "only values without padding bytes");
        add(&value, sizeof value);
    }

    // Whether the listing since begin() differs from the one of the frame last drawn, or the
    // picture shown can no longer be trusted (invalidate). When it does, this listing becomes
    // the frame drawn: the caller draws it.
    bool changed();

    // Forgets the frame drawn, so that the next check asks for a drawing: nothing drawn yet,
    // the window uncovered, or an input the listing cannot express.
    void invalidate() { valid_ = false; }

private:
    std::vector<unsigned char> drawn_;
    std::vector<unsigned char> current_;
    bool valid_ = false;
};

}  // namespace desktop
