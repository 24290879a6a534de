// Escaping and cutting words for messages.
#include "quoted_text.h"

#include <cstdio>

namespace explorer {

namespace {

// The limit counts bytes of the word, not of the result, which can be four times as long when each
// byte becomes an escape.
std::string escapedPart(const std::string& word, std::size_t limit) {
    std::string shown;
    const std::size_t length = word.size() < limit ? word.size() : limit;
    for (std::size_t i = 0; i < length; ++i) {
        // Where char is signed, a byte such as 0xc3 would be negative and miss its two-digit form.
        const auto byte = static_cast<unsigned char>(word[i]);
        // Doubled so that a backslash in the word cannot be mistaken for the start of an escape.
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += static_cast<char>(byte);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            shown += code;
        }
    }
    return shown;
}

// Gives the word's full size before escaping. A word of exactly limit bytes is shown whole and
// gets neither note nor dots.
std::string lengthNote(const std::string& word, std::size_t limit) {
    return word.size() > limit ? " (" + std::to_string(word.size()) + " bytes)" : "";
}

std::string cutMark(const std::string& word, std::size_t limit) {
    return word.size() > limit ? "..." : "";
}

}  // namespace

std::string escapedWord(const std::string& word) {
    return escapedPart(word, kShownWordBytes) + cutMark(word, kShownWordBytes) +
           lengthNote(word, kShownWordBytes);
}

std::string quotedWord(const std::string& word) {
    // The dots stand inside the quotes, the byte count outside.
    return "'" + escapedPart(word, kShownWordBytes) + cutMark(word, kShownWordBytes) + "'" +
           lengthNote(word, kShownWordBytes);
}

std::string shownPath(const std::string& path) {
    return escapedPart(path, kShownPathBytes) + cutMark(path, kShownPathBytes) +
           lengthNote(path, kShownPathBytes);
}

}  // namespace explorer
