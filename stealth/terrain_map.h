// The stealth demo's one terrain map, its file "map", and the reset before every planning.
#pragma once

#include <cstddef>

class Grid;

// 100 x 75 cells, allocated before main runs; loadMap fills it.
extern Grid terrainMap;

// The file holds the cell array as it lies in memory: 7500 records of 24 bytes.
constexpr std::size_t kMapFileBytes = 180000;

// Reads "map" from the working directory into terrainMap (see loadMapFile).
void loadMap();

// Writes terrainMap to "map" in the working directory, through "map.tmp" (see saveMapFile).
void saveMap();

// Fills the grid from the file at path, up to width x height records; bytes beyond them are
// ignored. A missing file gives a blank map; records the file does not hold in full (a short
// file, a partial last record) are blank. Any other failure to open or read the file is said
// in one line on stderr and the unread records are blank.
void loadMapFile(Grid& grid, const char* path);

// Writes the whole cell array to tempPath, then renames it over path, so that a failed or
// interrupted save never leaves a truncated file. On failure the old file stays, the
// temporary one is removed, one line on stderr says why, and false comes back.
bool saveMapFile(const Grid& grid, const char* path, const char* tempPath);

// Makes every cell from index first to the end of the array blank: walkable ground of level
// 1.0, no marks, pathCost 0.0, no parent, every reserved byte 0.
void blankCells(Grid& grid, std::size_t first);

// Clears closed, pathCost and the parent link of every cell; open, walkable and terrainCost
// stay as they are.
void resetForPlanning(Grid& grid);
