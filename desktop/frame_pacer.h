// Keeps a desktop loop to at most one pass per display refresh, sleeping in between, so an
// idle program does not spin a core.
#pragma once

#include <cstdint>

namespace desktop {

// How the pacer waits: SDL_Delay in the programs; tests put one that steps their own clock.
using SleepFunction = void (*)(std::uint32_t milliseconds);
extern SleepFunction sleepSource;

// About the refresh of common displays; SDL 1.2 cannot tell the real one.
constexpr std::uint32_t kPassesPerSecond = 60;

class FramePacer {
public:
    // The cadence starts at now, a tick count.
    explicit FramePacer(std::uint32_t now);

    // Called after each pass: sleeps until the next pass is due. A pass that has run late by a
    // whole interval or more restarts the cadence from now, so lost time is never made up with
    // a burst of passes.
    void waitForNextPass();

private:
    // The cadence is kept as whole seconds from origin_ plus a pass count within the second,
    // so 1000 ms split into 60 passes does not drift.
    std::uint32_t origin_;
    std::uint32_t passes_;
};

}  // namespace desktop
