// The pass cadence of the desktop loop, read from the shared tick source.
#include "frame_pacer.h"

#include "tick_source.h"

#include <SDL.h>

namespace desktop {

namespace {

std::uint32_t offsetOfPass(std::uint32_t pass) {
    return pass * 1000 / kPassesPerSecond;
}

}  // namespace

SleepFunction sleepSource = SDL_Delay;

FramePacer::FramePacer(std::uint32_t now) : origin_(now), passes_(0) {}

void FramePacer::waitForNextPass() {
    ++passes_;
    const std::uint32_t due = offsetOfPass(passes_);
    // Unsigned differences from the origin: the tick counter's wrap-around does no harm, and a
    // clock that went back reads as very late, which restarts the cadence.
    const std::uint32_t elapsed = readTicks() - origin_;
    if (elapsed < due) {
        sleepSource(due - elapsed);
    } else if (elapsed - due >= offsetOfPass(1)) {
        origin_ += elapsed;
        passes_ = 0;
        return;
    }
    if (passes_ == kPassesPerSecond) {
        origin_ += 1000;
        passes_ = 0;
    }
}

}  // namespace desktop
