// Byte listings of a frame's inputs, compared pass by pass.
#include "redraw_check.h"

namespace desktop {

void RedrawCheck::add(const void* bytes, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    current_.insert(current_.end(), first, first + size);
}

bool RedrawCheck::changed() {
    if (valid_ && current_ == drawn_) {
        return false;
    }
    // The two buffers trade places, so after two frames neither allocates again.
    drawn_.swap(current_);
    valid_ = true;
    return true;
}

}  // namespace desktop
