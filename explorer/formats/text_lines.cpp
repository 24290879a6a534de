// Splitting text into numbered lines and columned words, and reading whole numbers.
#include "text_lines.h"

namespace explorer {

// Cuts text into lines and words that remember where they stood, and reads whole numbers from
// single words. Callers split the text into lines first and then a line into words; line numbers
// and columns start at 1, and columns count bytes, a tab being one. A newline at the very end adds
// no empty line, and empty text gives no lines.
std::vector<TextLine> splitTextLines(const std::string& text) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    int number = 1;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(TextLine{line, number});
        ++number;
        begin = end + 1;
    }
    return lines;
}

std::vector<TextWord> splitTextWords(const std::string& text) {
    std::vector<TextWord> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // At least one byte follows that is no blank, so a word is never empty and callers may
        // read its first byte.
        const std::size_t begin = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        words.push_back(TextWord{text.substr(begin, i - begin), static_cast<int>(begin) + 1});
    }
    return words;
}

bool parseWholeNumber(const std::string& text, long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // Digits are no longer added once the result reaches a million, which keeps a long row of
        // them from overflowing: "12345678" gives 1234567. The later bytes are still checked to be
        // digits.
        if (result < 1000000) {
            result = result * 10 + (text[i] - '0');
        }
    }
    value = negative ? -result : result;
    return true;
}

}  // namespace explorer
