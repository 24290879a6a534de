// Numbers of the explorer's texts and files, written so that they read back exactly.
#include "float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace explorer {

std::string floatText(float value) {
    // Costs and keys are finite; JSON has no spelling for anything else.
    if (!std::isfinite(value)) {
        return "null";
    }
    // Plain decimals where a reader expects them: 10 is "10", not the shorter "1e+01".
    const float magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0f || (magnitude >= 1.0e-5f && magnitude < 1.0e9f);
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        const bool exponent = std::strchr(buffer, 'e') != nullptr;
        if (std::strtof(buffer, nullptr) == value && !(plain && exponent)) {
            break;
        }
    }
    return buffer;
}

}  // namespace explorer
