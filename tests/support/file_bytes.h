// Whole files as bytes, for tests that check what a program saved or give it a file to load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// Every byte of the file; none when it cannot be opened.
inline std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// Every byte of the file as text; false when it cannot be opened.
inline bool readFileText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Every byte of the file as text (empty when it cannot be opened).
inline std::string readFileText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Makes or truncates the file and writes the bytes; false when that failed.
inline bool writeFileBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0) {
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    out.close();
    return !out.fail();
}

inline bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeFileBytes(path, bytes.data(), bytes.size());
}

inline bool writeFileText(const std::string& path, const std::string& text) {
    return writeFileBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace test_support
