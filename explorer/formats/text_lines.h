// The line and word splitting and the whole numbers that the explorer's text formats share.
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

// A whole number of decimal digits, optionally signed; values past a million read as a million
// (they are outside anything the formats allow).
bool parseWholeNumber(const std::string& text, long& value);

}  // namespace explorer
