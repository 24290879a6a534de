// Which file a path named at one moment, so that a later look can tell whether another program
// has replaced or changed it since.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace files {

struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};

FileIdentity identityOf(const struct stat& status);

// What path names now, through links; a link that names nothing is itself what is there.
// exists is false when there is nothing at path (or it cannot be looked up).
FileIdentity identityAt(const char* path);

// The same file, unchanged: a file renamed over it has another inode, one written into it
// another modification time or size.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace files
