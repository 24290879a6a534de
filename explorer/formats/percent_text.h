// Percent-escapes (%2C for a comma), as mail and chat programs rewrite the characters of a link.
#pragma once

#include <string>

namespace explorer {

// The text with each %HH (two hexadecimal digits) as the byte it names; a '%' not followed by
// two such digits stays as it is.
std::string percentDecoded(const std::string& text);

}  // namespace explorer
