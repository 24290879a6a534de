// The walk along a chain of symbolic links, one trusted link at a time.
#include "link_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

namespace {

// Following more links than this is a loop, as the system itself would say.
constexpr int kMaxLinkHops = 40;

}  // namespace

// The owner compared is that of the very next name on the way, since resolveLinks fills named with
// lstat. With no named, only the first two tests can allow the link.
bool mayFollowLink(const struct stat& link, const struct stat* named) {
    // Root's links are the system's own (/dev/stdout, /proc/self), trusted like root itself.
    return link.st_uid == geteuid() || link.st_uid == 0 ||
           (named != nullptr && named->st_uid == link.st_uid);
}

// The base points into path itself, so it lives only as long as path does. A path ending in a
// slash gives an empty base.
void splitPath(const char* path, char (&folder)[PATH_MAX], const char*& base) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        std::snprintf(folder, sizeof folder, ".");
        base = path;
        return;
    }
    // A slash in first place is kept, so "/x" gives the folder "/" and not an empty name.
    const int length = slash == path ? 1 : static_cast<int>(slash - path);
    std::snprintf(folder, sizeof folder, "%.*s", length, path);
    base = slash + 1;
}

LinkWalk resolveLinks(const char* path, char (&target)[PATH_MAX], int& error) {
    if (std::snprintf(target, sizeof target, "%s", path) >= static_cast<int>(sizeof target)) {
        error = ENAMETOOLONG;
        return LinkWalk::Failed;
    }
    // The last round only has to find that the 40th link led to something else: 40 links resolve,
    // a 41st ends in ELOOP.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(target, &status) != 0) {
            // A missing folder gives ENOENT too, so Resolved does not promise that the folder
            // exists.
            if (errno == ENOENT) {
                return LinkWalk::Resolved;
            }
            error = errno;
            return LinkWalk::Failed;
        }
        if (!S_ISLNK(status.st_mode)) {
            return LinkWalk::Resolved;
        }
        char link[PATH_MAX];
        // readlink writes no terminator, so one byte is held back for it.
        const ssize_t length = readlink(target, link, sizeof link - 1);
        if (length < 0) {
            error = errno;
            return LinkWalk::Failed;
        }
        link[length] = '\0';
        char next[PATH_MAX];
        int written = 0;
        if (link[0] == '/' || std::strchr(target, '/') == nullptr) {
            written = std::snprintf(next, sizeof next, "%s", link);
        } else {
            char folder[PATH_MAX];
            const char* base = nullptr;
            splitPath(target, folder, base);
            written = std::snprintf(next, sizeof next, "%s/%s", folder, link);
        }
        if (written >= static_cast<int>(sizeof next)) {
            error = ENAMETOOLONG;
            return LinkWalk::Failed;
        }
        // Looked up before target is overwritten, so that a refusal leaves the refused link's own
        // name there.
        struct stat named {};
        const bool namesSomething = lstat(next, &named) == 0;
        if (!mayFollowLink(status, namesSomething ? &named : nullptr)) {
            return LinkWalk::Refused;
        }
        std::memcpy(target, next, sizeof target);
    }
    error = ELOOP;
    return LinkWalk::Failed;
}

}  // namespace files
