// A file's identity from stat, and its comparison.
#include "file_identity.h"

namespace files {

// Turns stat results into a small record of which file was there and in what condition, and
// compares two such records to detect a replacement or change.
FileIdentity identityOf(const struct stat& status) {
    FileIdentity identity;
    identity.exists = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modified = status.st_mtim;
    return identity;
}

FileIdentity identityAt(const char* path) {
    struct stat status {};
    // stat fails on a dangling link, and lstat then describes the link itself.
    if (stat(path, &status) == 0 || lstat(path, &status) == 0) {
        return identityOf(status);
    }
    return FileIdentity();
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    // Two absent files count as the same; absent against present does not.
    if (!a.exists || !b.exists) {
        return a.exists == b.exists;
    }
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
}

}  // namespace files
