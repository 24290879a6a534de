// What a save or an output writes, given whole or made piece by piece while it is written, so
// that a large output never has to be held in memory at once.
#pragma once

#include <cstddef>

namespace files {

class FileContent {
public:
    // Writes everything into fd; false with errno's value in error when a write failed or the
    // content could not be made (ENOMEM). Never throws.
    virtual bool writeTo(int fd, int& error) const = 0;

protected:
    ~FileContent() = default;
};

// Bytes already in memory.
class ByteContent final : public FileContent {
public:
    ByteContent(const void* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    bool writeTo(int fd, int& error) const override;

private:
    const void* bytes_;
    std::size_t size_;
};

}  // namespace files
