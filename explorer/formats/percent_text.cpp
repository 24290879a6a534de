// Decoding percent-escapes.
#include "percent_text.h"

namespace explorer {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string percentDecoded(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so an escape cut short at the end stays literal.
        // "%2C" gives high 2 and low 12, hence byte 44, the comma.
        const int high = i + 2 < text.size() && text[i] == '%' ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            // The decoded byte is not scanned again, so "%252C" becomes "%2C", not a comma.
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace explorer
