// The temporary-file-and-rename save, and the exclusive write of a new file.
#include "file_save.h"

#include "link_path.h"
#include "outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace files {

namespace {

constexpr int kTempNameAttempts = 100;

bool fail(SaveFailure& failure, const char* step, const char* file, int error) {
    failure.step = step;
    std::snprintf(failure.file, sizeof failure.file, "%s", file);
    failure.error = error;
    return false;
}

// A name no one can guess ahead, so that the exclusive create rarely has to try again.
std::uint64_t nameSeed() {
    static std::uint64_t counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x =
        static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
        (static_cast<std::uint64_t>(getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15u);
    // splitmix64's finaliser spreads every input bit over the name.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// O_EXCL with O_CREAT never follows a link, not even a dangling one; O_NOFOLLOW says it twice.
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

int createTemporary(const char* folder, const char* base, mode_t mode, char (&temp)[PATH_MAX],
                    SaveFailure& failure) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::uint64_t bits = nameSeed();
        char suffix[7];
        for (char& letter : suffix) {
            letter = kLetters[bits % (sizeof kLetters - 1)];
            bits /= sizeof kLetters - 1;
        }
        suffix[6] = '\0';
        const bool here = std::strcmp(folder, ".") == 0;
        const int written =
            here ? std::snprintf(temp, sizeof temp, "%s.tmp-%s", base, suffix)
                 : std::snprintf(temp, sizeof temp, "%s/%s.tmp-%s", folder, base, suffix);
        if (written >= static_cast<int>(sizeof temp)) {
            fail(failure, "creating", folder, ENAMETOOLONG);
            return -1;
        }
        const int fd = retryInterrupted([&] { return open(temp, kCreateFlags, mode); });
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            fail(failure, "creating", temp, errno);
            return -1;
        }
    }
    fail(failure, "creating", temp, EEXIST);
    return -1;
}

// Makes a rename or a new name in the folder durable. A file system that cannot sync a folder
// (EINVAL, ENOTSUP, EROFS) or a folder that cannot be opened for it has nothing more to do.
bool syncFolder(const char* folder, SaveFailure& failure) {
    const int fd = open(folder, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    const int result = retryInterrupted([fd] { return fsync(fd); });
    const int error = errno;
    close(fd);
    if (result == 0 || error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ||
        error == EROFS || error == EBADF) {
        return true;
    }
    return fail(failure, "syncing the folder", folder, error);
}

bool syncFile(int fd, int& error) {
    if (retryInterrupted([fd] { return fsync(fd); }) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// Writes, syncs and closes fd; false with the failed step and errno.
bool finishWriting(int fd, const FileContent& content, const char*& step, int& error) {
    step = "writing";
    bool done = content.writeTo(fd, error);
    if (done) {
        step = "syncing";
        done = syncFile(fd, error);
    }
    // close reports what a file system delivers late (NFS, quotas).
    if (close(fd) != 0 && done) {
        step = "writing";
        error = errno;
        done = false;
    }
    return done;
}

}  // namespace

bool replaceFile(const char* path, const void* bytes, std::size_t size, SaveFailure& failure) {
    return replaceFile(path, ByteContent(bytes, size), failure);
}

bool replaceFile(const char* path, const FileContent& content, SaveFailure& failure) {
    char target[PATH_MAX];
    int linkError = 0;
    switch (resolveLinks(path, target, linkError)) {
        case LinkWalk::Resolved:
            break;
        case LinkWalk::Refused:
            // Another user's link to a file not theirs: writing through it would put our
            // bytes into whatever they chose.
            return fail(failure, "following the link", target, EACCES);
        case LinkWalk::Failed:
            return fail(failure, "looking up", path, linkError);
    }
    struct stat old {};
    const bool exists = stat(target, &old) == 0;
    failure.hadOldFile = exists;
    char folder[PATH_MAX];
    const char* base = nullptr;
    splitPath(target, folder, base);
    char temp[PATH_MAX];
    // A fresh file gets what the umask allows, as any new file would; one that replaces an
    // old file starts private and takes the old file's bits below.
    const int fd = createTemporary(folder, base, exists ? 0600 : 0666, temp, failure);
    if (fd < 0) {
        return false;
    }
    if (exists) {
        // Only the permission bits: setuid, setgid and sticky bits on a file of data were
        // never meant for it, and a copy made by someone else must not carry them. Should the
        // file system refuse, the copy stays private (0600), never more open.
        fchmod(fd, old.st_mode & 0777);
    }
    const char* step = "";
    int error = 0;
    if (!finishWriting(fd, content, step, error)) {
        unlink(temp);
        return fail(failure, step, temp, error);
    }
    if (rename(temp, target) != 0) {
        error = errno;
        unlink(temp);
        return fail(failure, "renaming", temp, error);
    }
    failure.inPlace = true;
    return syncFolder(folder, failure);
}

bool writeNewFile(const char* path, const void* bytes, std::size_t size, SaveFailure& failure) {
    const int fd = retryInterrupted([path] { return open(path, kCreateFlags, 0666); });
    if (fd < 0) {
        return fail(failure, "creating", path, errno);
    }
    const char* step = "";
    int error = 0;
    if (!finishWriting(fd, ByteContent(bytes, size), step, error)) {
        unlink(path);
        return fail(failure, step, path, error);
    }
    char folder[PATH_MAX];
    const char* base = nullptr;
    splitPath(path, folder, base);
    failure.inPlace = true;
    return syncFolder(folder, failure);
}

}  // namespace files
