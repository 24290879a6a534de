// Colours compared the way a picture shows them: red, green and blue, never the unused byte,
// and printed as (r, g, b) when a check fails.
#pragma once

#include "colour.h"

#include <ostream>

// Global, beside Colour, so that the checks of GoogleTest find them.
inline bool operator==(Colour a, Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Colour a, Colour b) {
    return !(a == b);
}
inline std::ostream& operator<<(std::ostream& out, Colour c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
