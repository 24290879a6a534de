// The line and word splitting that the explorer's text formats share, and the way their
// messages quote what a file holds.
#pragma once

#include <string>
#include <vector>

namespace explorer {

struct TextLine {
    std::string text;  // without its end; "\r\n" ends a line as "\n" does
    int number;        // from 1
};

std::vector<TextLine> splitTextLines(const std::string& text);

struct TextWord {
    std::string text;
    int column;  // from 1
};

// Words separated by spaces and tabs.
std::vector<TextWord> splitTextWords(const std::string& text);

// A character as a message shows it: printable ones quoted, others as a byte value.
std::string describeByte(char c);

// A word of a file as a message quotes it: printable bytes as they are, others as "byte 0x..",
// and at most kQuotedWordLength bytes of it, so a message never carries a terminal's escape
// sequences, a NUL or a page of text from the file.
constexpr std::size_t kQuotedWordLength = 40;
std::string quoteWord(const std::string& word);

// A whole number of decimal digits, optionally signed; values past a million read as a million
// (they are outside anything the formats allow).
bool parseWholeNumber(const std::string& text, long& value);

}  // namespace explorer
