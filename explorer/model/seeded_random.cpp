// The project's own random numbers.
#include "seeded_random.h"

#include <cassert>

namespace explorer {

std::uint64_t SeededRandom::next() {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint32_t SeededRandom::below(std::uint32_t bound) {
    assert(bound >= 1 && "a range holds at least one value");
    const std::uint64_t range = bound;
    // The largest multiple of bound that fits, as a limit: (2^64 - range) % range values
    // above it would make the small results likelier.
    const std::uint64_t rejected = (0 - range) % range;
    std::uint64_t value = next();
    while (value < rejected) {
        value = next();
    }
    return static_cast<std::uint32_t>(value % range);
}

bool SeededRandom::chance(std::uint32_t millionths) {
    return below(1000000) < millionths;
}

}  // namespace explorer
