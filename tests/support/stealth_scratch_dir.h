// A fresh folder to run a stealth test in: the map file is opened by its relative name, so
// each test works in a folder of its own and leaves nothing behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Makes a uniquely named temporary folder the working directory for the object's lifetime, then
// goes back and deletes it. The two file helpers resolve relative names against the current
// directory, so bare names land in that folder meanwhile.
class StealthScratchDir {
public:
    StealthScratchDir() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stealth-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
            // The destructor still runs after this return; the empty path_ tells it there is
            // nothing to remove.
            return;
        }
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~StealthScratchDir() {
        std::error_code ignored;
        // Leaves the folder before deleting it; the error_code overloads report failure without
        // throwing from the destructor.
        std::filesystem::current_path(previous_, ignored);
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    StealthScratchDir(const StealthScratchDir&) = delete;
    StealthScratchDir& operator=(const StealthScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> readStealthFile(const std::string& name) {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

inline void writeStealthFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
