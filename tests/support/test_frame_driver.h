// The frame driver of the GoogleTest tests: a step the program does not take as a person's
// input fails the running test, which goes on to its other checks.
#pragma once

#include "frame_driver.h"

#include <gtest/gtest.h>

namespace test_support {

inline FrameDriver testFrameDriver(FramePass pass) {
    return FrameDriver(pass, [](const char* what) { ADD_FAILURE() << what; });
}

}  // namespace test_support
