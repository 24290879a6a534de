// The settings of video_hints.h, as environment variables that SDL reads when it starts.
#include "video_hints.h"

#include <cstdlib>

namespace desktop {

namespace {

struct Hint {
    const char* name;
    const char* value;
};

// The compatibility layer over SDL2 shows our software surface through SDL2, which by default
// renders it with OpenGL: on a machine without a GPU driver that is software OpenGL in a pool
// of threads, ~100 MB resident. Our window is shown 1:1, so SDL2's software renderer and its
// plain window framebuffer (shared memory with the X server) show the same pixels for a
// fraction of the work. It takes both: either alone still starts OpenGL. The classic library
// reads neither.
constexpr Hint kHints[] = {
    {"SDL_RENDER_DRIVER", "software"},
    {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
};

}  // namespace

void setCheapVideoHints() {
    for (const Hint& hint : kHints) {
        setenv(hint.name, hint.value, 0);
    }
}

}  // namespace desktop
