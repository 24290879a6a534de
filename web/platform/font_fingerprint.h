// What tells one font file from another for the labels drawn at build time: a 64-bit FNV-1a
// hash of the file's bytes, worked out alike by the build tool and by the browser build.
//
// The browser build only fingerprints its font, so the page hands the program a stand-in of
// a few bytes instead of the font: a mark and the fingerprint, written at build time from the
// font itself. Any other file is hashed as a font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace web {

inline std::uint64_t fontFingerprint(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// The stand-in: these eight bytes, then the fingerprint's eight, lowest first.
constexpr char kFontStandInMark[8] = {'F', 'O', 'N', 'T', 'H', 'A', 'S', 'H'};
constexpr std::size_t kFontStandInBytes = 16;

inline std::string fontStandIn(std::uint64_t fingerprint) {
    std::string bytes(kFontStandInMark, sizeof kFontStandInMark);
    for (int i = 0; i < 8; ++i) {
        bytes += static_cast<char>((fingerprint >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The fingerprint a stand-in gives, or else the file's own.
inline std::uint64_t fontFileBytesFingerprint(const std::uint8_t* bytes, std::size_t size) {
    if (size != kFontStandInBytes ||
        std::memcmp(bytes, kFontStandInMark, sizeof kFontStandInMark) != 0) {
        return fontFingerprint(bytes, size);
    }
    std::uint64_t fingerprint = 0;
    for (int i = 7; i >= 0; --i) {
        fingerprint = (fingerprint << 8) | bytes[sizeof kFontStandInMark + i];
    }
    return fingerprint;
}

}  // namespace web
