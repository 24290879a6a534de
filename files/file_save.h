// Saving a file so that a crash, a full disk or a power cut never leaves it half written, and so
// that nothing another user put in the folder (a link, a FIFO) can redirect or stall the save.
#pragma once

#include <climits>
#include <cstddef>

#include "file_content.h"

namespace files {

// What went wrong, for a one-line message: "<step> '<file>' failed: <strerror(error)>".
struct SaveFailure {
    // "looking up", "following the link", "creating", "writing", "syncing", "renaming"
    const char* step = "";
    char file[PATH_MAX] = "";
    int error = 0;
    // The new contents are in place already; only the folder could not be synced.
    bool inPlace = false;
    // There was a file to replace, which a failed save leaves as it was.
    bool hadOldFile = false;
};

// Replaces the file at path with size bytes: a fresh temporary file is created exclusively
// beside the target (never through a link), written, given the old file's permission bits
// (0777, never setuid, setgid or sticky), synced, renamed over the target, and the folder
// synced. A symbolic link at path is followed to its final target, which gets the new
// contents, and stays a link; a link that mayFollowLink refuses fails the step "following the
// link" with EACCES. On failure the
// old file is untouched and the temporary file is gone. Uses no heap, so it may run while
// the process ends for want of memory.
bool replaceFile(const char* path, const void* bytes, std::size_t size, SaveFailure& failure);
// The same with content made while it is written; content that fails leaves the old file too.
bool replaceFile(const char* path, const FileContent& content, SaveFailure& failure);

// Writes size bytes to a file at path that does not exist yet (created exclusively, never
// through a link), synced with its folder. On failure nothing is left at path; a name already
// taken fails in the step "creating" with EEXIST.
bool writeNewFile(const char* path, const void* bytes, std::size_t size, SaveFailure& failure);

}  // namespace files
