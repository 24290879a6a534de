// Words from outside (a grid file, an argument) as a message shows them: the one way every
// message quotes text it did not write itself.
#pragma once

#include <string>

namespace explorer {

// The longest part of a word a message shows; a longer word is cut and its length said.
constexpr std::size_t kShownWordBytes = 40;
// The longest part of a path the user gave (an argument) that a message shows.
constexpr std::size_t kShownPathBytes = 200;

// The word with printable ASCII as it is and every other byte as \xNN (a backslash as \\), so
// that no escape sequence reaches the terminal and no NUL cuts the message; cut after
// kShownWordBytes bytes with "..." and " (N bytes)" after it.
std::string escapedWord(const std::string& word);

// escapedWord between single quotes: 'st\x1bart', 'aaaa...' (500000 bytes).
std::string quotedWord(const std::string& word);

// A path the user named, escaped as a word is but cut only after kShownPathBytes bytes, and
// without quotes, as messages begin with it: "room\x1b.txt: cannot open it: ...".
std::string shownPath(const std::string& path);

}  // namespace explorer
