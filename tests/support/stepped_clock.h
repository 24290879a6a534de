// A clock the test moves by hand, put in place of the programs' tick source, so pacing tests
// never sleep. Each reading may advance it by a fixed amount, so that a test can tell which of
// two readings was kept.
#pragma once

#include "tick_source.h"

#include <cstdint>

namespace test_support {

struct SteppedClock {
    static std::uint32_t now;
    static std::uint32_t advancePerRead;
    static int reads;

    static std::uint32_t read() {
        ++reads;
        const std::uint32_t value = now;
        now += advancePerRead;
        return value;
    }

    // The clock at start, still, with no readings yet, and the programs reading it.
    static void install(std::uint32_t start) {
        now = start;
        advancePerRead = 0;
        reads = 0;
        tickSource = read;
    }
};

inline std::uint32_t SteppedClock::now = 0;
inline std::uint32_t SteppedClock::advancePerRead = 0;
inline int SteppedClock::reads = 0;

}  // namespace test_support
