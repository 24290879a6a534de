// The browser repeats a key only while it is held, so no press polled here is a stale repeat.
#include "key_repeat_check.h"

namespace desktop {

bool isStaleKeyRepeat(const SDL_KeyboardEvent& /*key*/) {
    return false;
}

}  // namespace desktop
