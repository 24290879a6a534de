// The terrain map's storage and its file: one block read at start, one block written at quit.
#include "terrain_map.h"

#include "grid.h"
#include "stealth_state.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// The file is the cell array byte for byte, which is the little-endian record only on a
// little-endian machine.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the map file is the in-memory cell array; a big-endian build needs conversion");
static_assert(kMapFileBytes == static_cast<std::size_t>(kMapWidth) * kMapHeight * sizeof(Cell),
              "the map file holds one 24-byte record per cell");

Grid terrainMap(kMapWidth, kMapHeight);

namespace {

std::size_t cellCount(const Grid& grid) {
    if (grid.width <= 0 || grid.height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
}

// One line, e.g. "stealth_demo: cannot save 'map': writing 'map.tmp' failed: No space left on
// device; the old 'map' stays".
void reportSaveFailure(const char* path, const char* step, const char* tempPath, int error) {
    std::fprintf(stderr, "%s: cannot save '%s': %s '%s' failed: %s; the old '%s' stays\n",
                 program_invocation_short_name, path, step, tempPath, std::strerror(error), path);
}

}  // namespace

void blankCells(Grid& grid, std::size_t first) {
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

void loadMapFile(Grid& grid, const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "%s: cannot open '%s' (%s); starting from a blank map\n",
                         program_invocation_short_name, path, std::strerror(errno));
        }
        blankCells(grid, 0);
        return;
    }
    const std::size_t bytes = cellCount(grid) * sizeof(Cell);
    const std::size_t got = std::fread(grid.cells, 1, bytes, file);
    if (got < bytes && std::ferror(file) != 0) {
        std::fprintf(stderr, "%s: cannot read '%s' (%s); unread cells are blank\n",
                     program_invocation_short_name, path, std::strerror(errno));
    }
    std::fclose(file);
    // A record cut off by the end of the file is blanked whole: half a cost or half a parent
    // link means nothing.
    blankCells(grid, got / sizeof(Cell));
}

bool saveMapFile(const Grid& grid, const char* path, const char* tempPath) {
    const std::size_t bytes = cellCount(grid) * sizeof(Cell);
    std::FILE* file = std::fopen(tempPath, "wb");
    if (file == nullptr) {
        reportSaveFailure(path, "creating", tempPath, errno);
        return false;
    }
    const bool written = std::fwrite(grid.cells, 1, bytes, file) == bytes;
    int error = errno;
    // fclose flushes the buffer, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) {
        error = errno;
    }
    if (!written || !closed) {
        std::remove(tempPath);
        reportSaveFailure(path, "writing", tempPath, error);
        return false;
    }
    if (std::rename(tempPath, path) != 0) {
        error = errno;
        std::remove(tempPath);
        reportSaveFailure(path, "renaming", tempPath, error);
        return false;
    }
    return true;
}

void loadMap() {
    loadMapFile(terrainMap, "map");
}

void saveMap() {
    saveMapFile(terrainMap, "map", "map.tmp");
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
