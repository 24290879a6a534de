// What tells one font file from another for the labels drawn at build time: a 64-bit FNV-1a
// hash of the file's bytes, worked out alike by the build tool and by the browser build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace web {

inline std::uint64_t fontFingerprint(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

}  // namespace web
