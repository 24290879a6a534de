// Outputs a user names on the command line: a file replaced safely, or standard output, a
// device, a FIFO or a terminal written into as it is.
#pragma once

#include "file_save.h"

#include <cstddef>

namespace files {

// The name that means standard output.
constexpr const char* kStandardOutputName = "-";

// Writes size bytes to the output at path. "-" is standard output. A path that names
// something other than a regular file (a device, a FIFO, a terminal) is opened and written
// into, never replaced: /dev/null stays a device and a FIFO's reader gets the bytes. A regular
// file, or nothing yet, is replaced as replaceFile does. A folder fails with EISDIR; a link
// mayFollowLink refuses fails as replaceFile says. Every write error is a failure.
bool writeOutput(const char* path, const void* bytes, std::size_t size, SaveFailure& failure);
// The same with content made while it is written.
bool writeOutput(const char* path, const FileContent& content, SaveFailure& failure);

// What can be known before anything is written: a folder is no output, a link may not be
// refused, and the folder a file would be made in exists, is a folder and may be written.
bool checkOutput(const char* path, SaveFailure& failure);

// Whether two names are one output: the same file (through links, or by another spelling of
// its folder), the same file still to be made, or both standard output.
bool sameOutput(const char* a, const char* b);

}  // namespace files
