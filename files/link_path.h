// Following symbolic links by the rule that keeps a link another user planted from redirecting
// what we write or read.
#pragma once

#include <sys/stat.h>

#include <climits>

namespace files {

// Whether a link may be followed, as the kernel's protected-symlink rule has it for shared
// folders: the link is the user's own (the effective user's) or root's, or its owner also owns
// what it names. named is null when the link names nothing yet.
bool mayFollowLink(const struct stat& link, const struct stat* named);

enum class LinkWalk {
    Resolved,  // target holds the file path finally names (which need not exist)
    Refused,   // target holds the first link on the way that may not be followed
    Failed,    // error holds errno (a loop, a name too long, a lookup that failed)
};

// Follows symbolic links from path, one by one, by mayFollowLink. A relative link target is
// taken from the link's own folder.
LinkWalk resolveLinks(const char* path, char (&target)[PATH_MAX], int& error);

// Splits path into its folder ("." when it has none) and its last component.
void splitPath(const char* path, char (&folder)[PATH_MAX], const char*& base);

}  // namespace files
