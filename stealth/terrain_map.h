// The stealth demo's one terrain map, its file "map", and the reset before every planning.
#pragma once

#include "file_identity.h"

#include <cstddef>
#include <cstdint>

class Grid;

// The map's geometry: 100 x 75 cells.
constexpr std::int32_t kMapWidth = 100;
constexpr std::int32_t kMapHeight = 75;

// The terrain level that is a wall (the heaviest the brush paints).
constexpr float kWallLevel = 24.0f;

// 100 x 75 cells, allocated before main runs; loadMap fills it.
extern Grid terrainMap;

// The file holds the cell array as it lies in memory: 7500 records of 24 bytes.
constexpr std::size_t kMapFileBytes = 180000;

namespace stealth {

// Where the map in memory came from, which decides where it may be saved: over the file it
// was read from or that did not exist, but never over a file that could not be read.
enum class MapSource { Loaded, Missing, Unreadable };

}  // namespace stealth

// Reads "map" from the working directory into terrainMap (see loadMapFile) and remembers what
// it found, for saveMap.
void loadMap();

// Saves terrainMap for "map" in the working directory as saveMapFile does, by what loadMap
// found (a map never loaded counts as missing). False when it could not be saved.
bool saveMap();

namespace stealth {

// Fills the grid from the file at path, up to width x height records; bytes beyond them are
// ignored. A missing file gives a blank map; records the file does not hold in full (a short
// file, a partial last record) are blank. A file that cannot be opened or read, or that is not
// a regular file (a FIFO, a folder, a device), is never waited for: one line on stderr says
// why, the unread records are blank, and it counts as unreadable. So does a symbolic link that
// files::mayFollowLink refuses (another user's, naming a file not theirs). When found is given,
// it receives the file read (or that nothing was there), for saveMapFile.
MapSource loadMapFile(Grid& grid, const char* path, files::FileIdentity* found = nullptr);

// Writes the whole cell array for the file at path. From a map that was loaded or missing, the
// file is replaced through a temporary file beside it (files::replaceFile: never truncated,
// kept through a symbolic link, its permission bits kept). From an unreadable one, or when
// loaded is given and path no longer names that file (another session saved over it, it was
// edited, or it appeared where there was none), the file is left as it is and the map goes to
// a new file "<path>.unsaved-<date>-<time>" beside it, with one line on stderr saying where
// and why. A save into path updates loaded to the file it wrote, so that a later save of the
// same session (the web page saves whenever it is hidden) compares with that. On failure one
// line on stderr says why and false comes back.
bool saveMapFile(const Grid& grid, const char* path, MapSource source,
                 files::FileIdentity* loaded = nullptr);

// Makes every cell from index first to the end of the array blank: walkable ground of level
// 1.0, no marks, pathCost 0.0, no parent, every reserved byte 0.
void blankCells(Grid& grid, std::size_t first);

}  // namespace stealth

// Clears closed, pathCost and the parent link of every cell; open, walkable and terrainCost
// stay as they are.
void resetForPlanning(Grid& grid);
