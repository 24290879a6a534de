// Numbers of the explorer's texts and files, written so that they read back exactly.
#include "float_text.h"

#include "grid.h"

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

std::string readableNumber(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // A tiny negative rounds to "-0".
    return text == "-0" ? "0" : text;
}

std::string diagonalStepText() {
    return readableNumber(static_cast<double>(kStepCosts[kDirectionCount - 1]));
}

}  // namespace explorer
