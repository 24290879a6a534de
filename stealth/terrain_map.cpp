// The terrain map's storage and its file: one block read at start, one block written at quit.
#include "terrain_map.h"

#include "file_identity.h"
#include "file_save.h"
#include "grid.h"
#include "link_path.h"
#include "outside_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

// The file is the cell array byte for byte, which is the little-endian record only on a
// little-endian machine.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the map file is the in-memory cell array; a big-endian build needs conversion");
static_assert(kMapFileBytes == static_cast<std::size_t>(kMapWidth) * kMapHeight * sizeof(Cell),
              "the map file holds one 24-byte record per cell");

Grid terrainMap(kMapWidth, kMapHeight);

namespace {

using stealth::MapSource;

// What the last loadMap found; nothing loaded yet counts as no file.
MapSource loadedSource = MapSource::Missing;
files::FileIdentity loadedFile;

// Candidates for the name of an unreadable map's session file before giving up.
constexpr int kUnsavedNameAttempts = 100;

std::size_t cellCount(const Grid& grid) {
    if (grid.width <= 0 || grid.height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
}

// One line, e.g. "stealth_demo: cannot save 'map': writing 'map.tmp-x3Gq0a' failed: No space
// left on device; the old 'map' stays".
void reportSaveFailure(const char* path, const files::SaveFailure& failure) {
    if (failure.inPlace) {
        std::fprintf(stderr,
                     "%s: saved '%s', but %s '%s' failed: %s; a power cut now may lose it\n",
                     program_invocation_short_name, path, failure.step, failure.file,
                     std::strerror(failure.error));
        return;
    }
    if (!failure.hadOldFile) {
        std::fprintf(stderr, "%s: cannot save '%s': %s '%s' failed: %s\n",
                     program_invocation_short_name, path, failure.step, failure.file,
                     std::strerror(failure.error));
        return;
    }
    std::fprintf(stderr, "%s: cannot save '%s': %s '%s' failed: %s; the old '%s' stays\n",
                 program_invocation_short_name, path, failure.step, failure.file,
                 std::strerror(failure.error), path);
}

// The map of a session whose file could not be read, or was changed by someone else since,
// goes to a name of its own beside it, "map.unsaved-20261221-013512" (local time), "-2" and on
// added when that is taken. why says what became of the file: "could not be read at start".
bool saveBeside(const Grid& grid, const char* path, const char* why) {
    char stamp[32] = "unknown-time";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    const std::size_t bytes = cellCount(grid) * sizeof(Cell);
    files::SaveFailure failure;
    char name[PATH_MAX] = "";
    for (int attempt = 1; attempt <= kUnsavedNameAttempts; ++attempt) {
        const int written =
            attempt == 1
                ? std::snprintf(name, sizeof name, "%s.unsaved-%s", path, stamp)
                : std::snprintf(name, sizeof name, "%s.unsaved-%s-%d", path, stamp, attempt);
        failure = files::SaveFailure();
        if (written >= static_cast<int>(sizeof name)) {
            failure.step = "creating";
            std::snprintf(failure.file, sizeof failure.file, "%s.unsaved-%s", path, stamp);
            failure.error = ENAMETOOLONG;
            break;
        }
        if (files::writeNewFile(name, grid.cells, bytes, failure)) {
            std::fprintf(stderr,
                         "%s: '%s' %s and is left as it is; this session's map is saved in "
                         "'%s'\n",
                         program_invocation_short_name, path, why, name);
            return true;
        }
        if (failure.inPlace || failure.error != EEXIST) {
            break;
        }
    }
    if (failure.inPlace) {
        std::fprintf(stderr,
                     "%s: '%s' %s and is left as it is; this session's map is saved in '%s', "
                     "but %s '%s' failed: %s\n",
                     program_invocation_short_name, path, why, name, failure.step, failure.file,
                     std::strerror(failure.error));
        return false;
    }
    std::fprintf(stderr,
                 "%s: cannot save the map: %s '%s' failed: %s; '%s' %s and is left as it is\n",
                 program_invocation_short_name, failure.step, failure.file,
                 std::strerror(failure.error), path, why);
    return false;
}

}  // namespace

void stealth::blankCells(Grid& grid, std::size_t first) {
    const std::size_t count = cellCount(grid);
    for (std::size_t i = first; i < count; ++i) {
        // Zero the whole record first so that the padding the file stores is defined too.
        std::memset(&grid.cells[i], 0, sizeof(Cell));
        grid.cells[i].parentX = -1;
        grid.cells[i].parentY = -1;
        grid.cells[i].walkable = 1;
        grid.cells[i].terrainCost = 1.0f;
    }
}

MapSource stealth::loadMapFile(Grid& grid, const char* path, files::FileIdentity* found) {
    if (found != nullptr) {
        *found = files::identityAt(path);
    }
    char target[PATH_MAX];
    int linkError = 0;
    if (files::resolveLinks(path, target, linkError) == files::LinkWalk::Refused) {
        std::fprintf(stderr,
                     "%s: cannot read '%s': the link '%s' is another user's and names a file "
                     "not theirs, so it is not followed; starting from a blank map, which is "
                     "saved to a new file beside it at exit\n",
                     program_invocation_short_name, path, target);
        stealth::blankCells(grid, 0);
        return MapSource::Unreadable;
    }
    const files::OutsideFile file(path);
    if (found != nullptr && file.isOpen()) {
        *found = file.identity();
    }
    if (!file.isOpen()) {
        if (file.error() == ENOENT) {
            stealth::blankCells(grid, 0);
            return MapSource::Missing;
        }
        std::fprintf(stderr,
                     "%s: cannot read '%s': %s; starting from a blank map, which is saved to a "
                     "new file beside it at exit\n",
                     program_invocation_short_name, path, file.reason());
        stealth::blankCells(grid, 0);
        return MapSource::Unreadable;
    }
    const std::size_t bytes = cellCount(grid) * sizeof(Cell);
    std::size_t got = 0;
    int error = 0;
    const bool read = files::readFully(file.descriptor(), grid.cells, bytes, got, error);
    // A record cut off by the end of the file is blanked whole: half a cost or half a parent
    // link means nothing.
    stealth::blankCells(grid, got / sizeof(Cell));
    if (!read) {
        std::fprintf(stderr,
                     "%s: cannot read '%s': %s; unread cells are blank, and the map is saved to "
                     "a new file beside it at exit\n",
                     program_invocation_short_name, path, std::strerror(error));
        return MapSource::Unreadable;
    }
    return MapSource::Loaded;
}

bool stealth::saveMapFile(const Grid& grid, const char* path, MapSource source,
                          files::FileIdentity* loaded) {
    if (source == MapSource::Unreadable) {
        return saveBeside(grid, path, "could not be read at start");
    }
    // Another session in the same folder saved its own map since this one loaded: saving over
    // it would silently throw that session's work away. A file removed since is no one's work.
    if (loaded != nullptr) {
        const files::FileIdentity now = files::identityAt(path);
        if (now.exists && !files::sameFile(now, *loaded)) {
            return saveBeside(grid, path,
                              loaded->exists ? "changed since this session loaded it"
                                             : "was made since this session started");
        }
    }
    files::SaveFailure failure;
    const bool saved =
        files::replaceFile(path, grid.cells, cellCount(grid) * sizeof(Cell), failure);
    if (loaded != nullptr && (saved || failure.inPlace)) {
        *loaded = files::identityAt(path);
    }
    if (!saved) {
        reportSaveFailure(path, failure);
    }
    return saved;
}

void loadMap() {
    loadedSource = stealth::loadMapFile(terrainMap, "map", &loadedFile);
}

bool saveMap() {
    return stealth::saveMapFile(terrainMap, "map", loadedSource, &loadedFile);
}

void resetForPlanning(Grid& grid) {
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            Cell& cell = grid.at(x, y);
            cell.closed = 0;
            cell.pathCost = 0.0f;
            cell.parentX = -1;
            cell.parentY = -1;
        }
    }
}
