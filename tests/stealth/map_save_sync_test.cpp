// The save reaches the disk: the new file is synced before it is renamed over the map, and the
// folder after, so a power cut leaves the old map or the new one, never an empty file. This
// program stands in for fsync and rename to see their order and to make them fail.
#include "terrain_map.h"

#include "file_bytes.h"
#include "grid.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What the save asked of the system, in order: "sync file NAME", "sync folder",
// "rename FROM -> TO" (names without their folder).
std::vector<std::string> calls;
// errno that fsync of a folder or of a file gives instead of syncing; 0 syncs.
int folderSyncError = 0;
int fileSyncError = 0;

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string nameOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    return length < 0 ? "?" : baseName(std::string(path, static_cast<std::size_t>(length)));
}

// The temporary file's random part is left out, so that the order reads the same every run.
std::string withoutRandomPart(const std::string& name) {
    const std::size_t tmp = name.find(".tmp-");
    return tmp == std::string::npos ? name : name.substr(0, tmp + 5) + "*";
}

}  // namespace

extern "C" int fsync(int fd) {
    struct stat status {};
    fstat(fd, &status);
    const bool folder = S_ISDIR(status.st_mode);
    calls.push_back(folder ? "sync folder" : "sync file " + withoutRandomPart(nameOf(fd)));
    const int error = folder ? folderSyncError : fileSyncError;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
    calls.push_back("rename " + withoutRandomPart(baseName(from)) + " -> " + baseName(to));
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

struct SyncCase {
    std::string name;
    stealth::MapSource source;
    int folderError;
    int fileError;
    bool saved;
    std::vector<std::string> calls;
    std::string said;  // part of the one line on stderr; empty for none
};

TEST(MapSaveSync, TheFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
    using stealth::MapSource;
    const std::vector<std::string> replaced = {"sync file map.tmp-*", "rename map.tmp-* -> map",
                                               "sync folder"};
    const SyncCase cases[] = {
        {"a plain save", MapSource::Loaded, 0, 0, true, replaced, ""},
        {"a first save", MapSource::Missing, 0, 0, true, replaced, ""},
        // File systems that cannot sync a folder have nothing more to do: the save is done.
        {"folder sync not supported", MapSource::Loaded, EINVAL, 0, true, replaced, ""},
        {"folder sync not supported (ENOTSUP)", MapSource::Loaded, ENOTSUP, 0, true, replaced, ""},
        {"read-only file system", MapSource::Loaded, EROFS, 0, true, replaced, ""},
        {"folder sync fails", MapSource::Loaded, EIO, 0, false, replaced,
         "saved 'map', but syncing the folder '.' failed: Input/output error"},
        {"file sync fails",
         MapSource::Loaded,
         0,
         EIO,
         false,
         {"sync file map.tmp-*"},
         "syncing 'map.tmp-"},
    };
    for (const SyncCase& c : cases) {
        test_support::ScratchDir dir;
        if (c.source == MapSource::Loaded) {
            test_support::writeFileBytes("map", std::vector<std::uint8_t>(kMapFileBytes, 0x11));
        }
        Grid grid(100, 75);
        stealth::blankCells(grid, 0);
        calls.clear();
        folderSyncError = c.folderError;
        fileSyncError = c.fileError;
        testing::internal::CaptureStderr();
        const bool saved = stealth::saveMapFile(grid, "map", c.source);
        const std::string said = testing::internal::GetCapturedStderr();
        folderSyncError = 0;
        fileSyncError = 0;
        EXPECT_EQ(saved, c.saved) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        if (c.said.empty()) {
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        }
        if (c.fileError != 0) {
            EXPECT_EQ(test_support::readFileBytes("map"),
                      std::vector<std::uint8_t>(kMapFileBytes, 0x11))
                << c.name << ": the old map stays";
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                    std::filesystem::directory_iterator()),
                      1)
                << c.name << ": the temporary file is gone";
        } else {
            EXPECT_EQ(test_support::readFileBytes("map").size(), kMapFileBytes) << c.name;
        }
    }
}

TEST(MapSaveSync, TheFileOfAnUnreadableMapIsSyncedWithItsFolder) {
    test_support::ScratchDir dir;
    Grid grid(100, 75);
    stealth::blankCells(grid, 0);
    calls.clear();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(stealth::saveMapFile(grid, "map", stealth::MapSource::Unreadable));
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("sync file map.unsaved-", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "sync folder");
}

}  // namespace
