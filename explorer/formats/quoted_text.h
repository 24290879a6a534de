// Words from outside (a grid file, an argument) as a message shows them.
#pragma once

#include <string>

namespace explorer {

// The longest part of a word a message shows; a longer word is cut and its length said.
constexpr std::size_t kShownWordBytes = 40;

// The word with printable ASCII as it is and every other byte as \xNN (a backslash as \\), so
// that no escape sequence reaches the terminal and no NUL cuts the message; cut after
// kShownWordBytes bytes with "..." and " (N bytes)" after it.
std::string escapedWord(const std::string& word);

// escapedWord between single quotes: 'st\x1bart', 'aaaa...' (500000 bytes).
std::string quotedWord(const std::string& word);

}  // namespace explorer
