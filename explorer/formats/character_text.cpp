/*
 * Formats one character as a short label for messages; the unsigned cast keeps bytes above 0x7f
 * from being sign-extended.
 */
#include "character_text.h"

#include <cstdio>

namespace explorer {

std::string describeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    char buffer[16];
    if (byte >= 0x20 && byte < 0x7f) {
        std::snprintf(buffer, sizeof buffer, "'%c'", c);
    } else {
        std::snprintf(buffer, sizeof buffer, "byte 0x%02x", byte);
    }
    return buffer;
}

}  // namespace explorer
