// Files that come from outside the program (the stealth map, the bitmaps, the font), opened so
// that a FIFO or a device can never block or surprise the program: read only if regular.
#pragma once

#include "file_identity.h"

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

namespace files {

// Makes a system call again for as long as a signal interrupts it; gives its last result.
template <typename Call>
auto retryInterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

// One file opened for reading, closed when the object goes. Either it is open and a regular
// file, or it says why not in words fit for a message.
class OutsideFile {
public:
    // Opens without blocking (a FIFO with no writer, a terminal), never as a controlling
    // terminal, closed across exec; then keeps it only when fstat says it is a regular file.
    explicit OutsideFile(const char* path);
    ~OutsideFile();
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // errno of the failed open or fstat; 0 when the file is open, or exists but is not regular.
    int error() const { return error_; }
    // Why the file is not open: the system's reason ("Permission denied") or what the file is
    // instead ("a FIFO, not a regular file"). Empty when open.
    const char* reason() const { return reason_; }
    // Size and permission bits of the open file.
    std::size_t size() const { return size_; }
    mode_t mode() const { return mode_; }
    // Which file was opened, to tell later whether it was replaced or changed.
    const FileIdentity& identity() const { return identity_; }

private:
    int fd_ = -1;
    int error_ = 0;
    char reason_[96] = "";
    std::size_t size_ = 0;
    mode_t mode_ = 0;
    FileIdentity identity_;
};

// Reads until bytes are in or the file ends, across interrupted and short reads. Gives the
// count read in got; false with errno's value in error when a read failed.
bool readFully(int fd, void* buffer, std::size_t bytes, std::size_t& got, int& error);

// Writes all bytes, across interrupted and short writes; false with errno's value in error.
bool writeFully(int fd, const void* buffer, std::size_t bytes, int& error);

// What a file of this type is, for messages: "a FIFO", "a folder", "a socket", ...
const char* describeFileType(mode_t mode);

}  // namespace files
