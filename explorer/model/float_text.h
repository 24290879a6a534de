// Numbers of the explorer's texts and files, written so that they read back exactly.
#pragma once

#include <string>

namespace explorer {

// The fewest digits that read back as the same 32-bit float ("1", "2.4142141", "10"), with an
// exponent only for the very small and the very large; "null" for what is not finite.
std::string floatText(float value);

}  // namespace explorer
