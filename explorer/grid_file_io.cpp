// Grid files through the system's file calls: regular files only, never blocking on a FIFO.
#include "grid_file_io.h"

#include "grid_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace explorer {

namespace {

// A grid file is about 700 bytes; comments may make it longer, but not this long.
constexpr off_t kLargestGridFile = 1 << 20;

std::string systemReason(int error) {
    return std::strerror(error);
}

bool readWholeFile(const std::string& path, std::string& text, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot open it: " + systemReason(errno);
        return false;
    }
    struct stat status {};
    bool ok = fstat(fd, &status) == 0;
    if (!ok) {
        reason = "cannot read it: " + systemReason(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = "it is not a regular file";
        ok = false;
    } else if (status.st_size > kLargestGridFile) {
        reason = "it is far too large for a grid file";
        ok = false;
    }
    std::string result;
    char block[4096];
    while (ok) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = "cannot read it: " + systemReason(errno);
            ok = false;
        } else if (got == 0) {
            break;
        } else if (result.size() + static_cast<std::size_t>(got) >
                   static_cast<std::size_t>(kLargestGridFile)) {
            reason = "it is far too large for a grid file";
            ok = false;
        } else {
            result.append(block, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    if (ok) {
        text.swap(result);
    }
    return ok;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// A fresh file beside the target, filled and synced, then renamed over it: the old file stays
// whole until the new one is complete.
bool replaceWithText(const std::string& path, const std::string& text, std::string& reason) {
    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".tmp-XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot create a file beside it: " + systemReason(errno);
        return false;
    }
    // Keep the permission bits of the file replaced, as an editor does.
    struct stat old {};
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    bool ok = writeAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temp.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.data());
        reason = "cannot write it: " + systemReason(error) + "; the old file stays";
    }
    return ok;
}

}  // namespace

bool loadGridFile(const std::string& path, GridSetup& setup, std::string& message) {
    std::string text;
    std::string reason;
    if (!readWholeFile(path, text, reason)) {
        message = path + ": " + reason;
        return false;
    }
    GridFileError error;
    if (!parseGridText(text, setup, error)) {
        message = path + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
                  ": " + error.message;
        return false;
    }
    return true;
}

bool saveGridFile(const std::string& path, const GridSetup& setup, std::string& message) {
    std::string reason;
    if (!fitsGridText(setup, reason)) {
        message = "not saved: " + reason;
        return false;
    }
    if (!replaceWithText(path, formatGridText(setup), reason)) {
        message = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace explorer
