// Writing an output in place when it is a stream, and through a replaced file when it is one.
#include "output_file.h"

#include "link_path.h"
#include "outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

namespace {

// Gives false every time, so a caller can record the failure and return in one statement. The
// error comes in as a value, so a caller's errno is read before anything here can change it.
bool fail(SaveFailure& failure, const char* step, const char* file, int error) {
    failure.step = step;
    std::snprintf(failure.file, sizeof failure.file, "%s", file);
    failure.error = error;
    return false;
}

bool isStandardOutput(const char* path) {
    return std::strcmp(path, kStandardOutputName) == 0;
}

// A link another user planted may not lead us into their choice of device either.
bool linksAllowed(const char* path, SaveFailure& failure) {
    // Only a refusal counts here. A walk that failed passes, and its error is left to whichever
    // later step meets it. The failure names the refused link, which may lie further along the
    // chain than path.
    char target[PATH_MAX];
    int error = 0;
    if (resolveLinks(path, target, error) == LinkWalk::Refused) {
        return fail(failure, "following the link", target, EACCES);
    }
    return true;
}

bool writeStream(int fd, const char* name, const FileContent& content, SaveFailure& failure) {
    int error = 0;
    if (!content.writeTo(fd, error)) {
        return fail(failure, "writing", name, error);
    }
    return true;
}

// Where a file at path would be made: its folder after the links, and its own name there.
struct Place {
    char folder[PATH_MAX] = "";
    char base[PATH_MAX] = "";
};

// A refused walk still gives a place, that of the refused link itself; only a failed one gives
// false.
bool placeOf(const char* path, Place& place, int& error) {
    char target[PATH_MAX];
    if (resolveLinks(path, target, error) == LinkWalk::Failed) {
        return false;
    }
    const char* base = nullptr;
    splitPath(target, place.folder, base);
    std::snprintf(place.base, sizeof place.base, "%s", base);
    return true;
}

}  // namespace

bool writeOutput(const char* path, const void* bytes, std::size_t size, SaveFailure& failure) {
    // The temporary ByteContent lives until the inner call returns, which is as long as it is
    // needed.
    return writeOutput(path, ByteContent(bytes, size), failure);
}

bool writeOutput(const char* path, const FileContent& content, SaveFailure& failure) {
    if (isStandardOutput(path)) {
        return writeStream(STDOUT_FILENO, "standard output", content, failure);
    }
    struct stat status {};
    // stat follows links, so a link to a device counts as the device. Any failed stat also goes to
    // replaceFile, which then reports the trouble under its own step.
    if (stat(path, &status) != 0 || S_ISREG(status.st_mode)) {
        return replaceFile(path, content, failure);
    }
    if (S_ISDIR(status.st_mode)) {
        return fail(failure, "writing", path, EISDIR);
    }
    // Needed on this branch because the open below follows links by itself; regular files have
    // already gone to replaceFile, which applies the rule on its own.
    if (!linksAllowed(path, failure)) {
        return false;
    }
    // /dev/stdout and its kin name the pipe or terminal we already hold: a pipe of another
    // user's making could not be opened again by name.
    struct stat ours {};
    // Device and inode together identify a file, whatever name led to it. The descriptor is
    // borrowed here, so it is not closed afterwards.
    if (fstat(STDOUT_FILENO, &ours) == 0 && ours.st_dev == status.st_dev &&
        ours.st_ino == status.st_ino) {
        return writeStream(STDOUT_FILENO, path, content, failure);
    }
    // Blocking, as a shell's redirection is: a FIFO waits for its reader.
    const int fd = retryInterrupted([path] { return open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) {
        return fail(failure, "opening", path, errno);
    }
    const bool written = writeStream(fd, path, content, failure);
    // The close comes first in the test, so it happens even after a failed write. Its error is
    // reported only if the writing went well; otherwise the earlier failure stays as recorded.
    if (close(fd) != 0 && written) {
        return fail(failure, "writing", path, errno);
    }
    return written;
}

bool checkOutput(const char* path, SaveFailure& failure) {
    if (isStandardOutput(path)) {
        return true;
    }
    // An empty path must stop here: the walk would take its ENOENT for a file still to be made,
    // and splitPath would give the folder ".", which may well pass the checks below.
    if (path[0] == '\0') {
        return fail(failure, "looking up", path, ENOENT);
    }
    struct stat status {};
    if (stat(path, &status) == 0 && S_ISDIR(status.st_mode)) {
        return fail(failure, "writing", path, EISDIR);
    }
    if (!linksAllowed(path, failure)) {
        return false;
    }
    // A stream is written in place, so the rights on its folder do not matter.
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
        return true;
    }
    Place place;
    int error = 0;
    if (!placeOf(path, place, error)) {
        return fail(failure, "looking up", path, error);
    }
    struct stat folder {};
    // This catches a missing folder, which the walk lets through: for "out/a.png" without "out",
    // placeOf succeeds and this stat fails with ENOENT.
    if (stat(place.folder, &folder) != 0) {
        return fail(failure, "looking up the folder", place.folder, errno);
    }
    if (!S_ISDIR(folder.st_mode)) {
        return fail(failure, "looking up the folder", place.folder, ENOTDIR);
    }
    // Making and renaming a file takes write and search rights on the folder. The old file's own
    // write permission is not asked for, as it is replaced and not written into.
    if (access(place.folder, W_OK | X_OK) != 0) {
        return fail(failure, "creating a file in", place.folder, errno);
    }
    return true;
}

bool sameOutput(const char* a, const char* b) {
    if (isStandardOutput(a) || isStandardOutput(b)) {
        return isStandardOutput(a) && isStandardOutput(b);
    }
    struct stat first {};
    struct stat second {};
    const bool firstExists = stat(a, &first) == 0;
    const bool secondExists = stat(b, &second) == 0;
    // If just one of the two exists they differ. Two hard links to one file share an inode and so
    // count as one output.
    if (firstExists || secondExists) {
        return firstExists && secondExists && first.st_dev == second.st_dev &&
               first.st_ino == second.st_ino;
    }
    Place one;
    Place other;
    int error = 0;
    // Without a place for both, only the same spelling counts as the same output.
    if (!placeOf(a, one, error) || !placeOf(b, other, error)) {
        return std::strcmp(a, b) == 0;
    }
    struct stat oneFolder {};
    struct stat otherFolder {};
    if (stat(one.folder, &oneFolder) != 0 || stat(other.folder, &otherFolder) != 0) {
        return std::strcmp(one.folder, other.folder) == 0 && std::strcmp(one.base, other.base) == 0;
    }
    // Neither file exists yet, so the folder's identity stands in for it: "a.png" and
    // "out/../a.png" have the folders "." and "out/..", one inode when "out" is a plain subfolder,
    // and the same base.
    return oneFolder.st_dev == otherFolder.st_dev && oneFolder.st_ino == otherFolder.st_ino &&
           std::strcmp(one.base, other.base) == 0;
}

}  // namespace files
