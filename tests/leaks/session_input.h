// Input for the scripted leak-check sessions: a person's input through the shared frame driver,
// where a step the program does not take as a person's ends the session.
#pragma once

#include "frame_driver.h"

#include <cstdio>
#include <cstdlib>

namespace leak_session {

// A session that goes astray proves nothing about leaks, so every step is checked.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "leak session: %s\n", what);
        std::exit(1);
    }
}

// Every failed step stops the session.
inline test_support::FrameDriver driverOf(test_support::FramePass pass) {
    return test_support::FrameDriver(pass, [](const char* what) { require(false, what); });
}

}  // namespace leak_session
