// A character of an outside text as a message shows it.
#pragma once

#include <string>

namespace explorer {

// Printable ones quoted ("'x'"), others as a byte value ("byte 0x0d").
std::string describeCharacter(char c);

}  // namespace explorer
