// Opening and reading outside files without blocking, and only when they are regular files.
#include "outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

OutsideFile::OutsideFile(const char* path) {
    // O_NONBLOCK: a FIFO without a writer would otherwise hold open() for ever, and a signal
    // that interrupts it would pass for an unreadable file.
    const int fd = retryInterrupted(
        [path] { return open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) {
        error_ = errno;
        std::snprintf(reason_, sizeof reason_, "%s", std::strerror(error_));
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        error_ = errno;
        std::snprintf(reason_, sizeof reason_, "%s", std::strerror(error_));
        close(fd);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        std::snprintf(reason_, sizeof reason_, "it is %s, not a regular file",
                      describeFileType(status.st_mode));
        close(fd);
        return;
    }
    // Reads of a regular file never block; clearing the flag only keeps later reads plain.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) {
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    fd_ = fd;
    size_ = static_cast<std::size_t>(status.st_size);
    mode_ = status.st_mode;
    identity_ = identityOf(status);
}

OutsideFile::~OutsideFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool readFully(int fd, void* buffer, std::size_t bytes, std::size_t& got, int& error) {
    got = 0;
    auto* at = static_cast<unsigned char*>(buffer);
    while (got < bytes) {
        const ssize_t n = retryInterrupted([&] { return read(fd, at + got, bytes - got); });
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeFully(int fd, const void* buffer, std::size_t bytes, int& error) {
    const auto* at = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = retryInterrupted([&] { return write(fd, at + done, bytes - done); });
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing and says nothing: treat it as a full device.
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

const char* describeFileType(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return "of an unknown type";
}

}  // namespace files
