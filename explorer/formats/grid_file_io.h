// Grid files on disk: read whole and refused with one line naming the place, written so that
// a failed save leaves the old file as it was.
#pragma once

#include "grid_file.h"
#include "grid_setup.h"

#include <cstddef>
#include <string>

namespace files {
struct SaveFailure;
}

namespace explorer {

struct BenchmarkMap;
struct GridFileError;

// Reads a regular file of at most largest bytes whole, or says why not ("cannot open it: ...",
// "it is far too large for " + what).
bool readTextFile(const std::string& path, std::size_t largest, const char* what, std::string& text,
                  std::string& reason);

// "room.txt:4:17: " and the error's message.
std::string placedMessage(const std::string& path, const GridFileError& error);

// Fills setup from the file, or leaves it untouched and gives one line such as
// "room.txt:4:17: unknown cell 'x' (cells are '.', '1' to '9' or '#')" or
// "room.txt: cannot open it: No such file or directory".
bool loadGridFile(const std::string& path, GridSetup& setup, std::string& message);
// The same, with the file's comments and choices.
bool loadGridFile(const std::string& path, GridSetup& setup, GridFileChoices& choices,
                  std::string& message);

// Writes the setup's text over the file, or gives the one line that says why not.
bool saveGridFile(const std::string& path, const GridSetup& setup, std::string& message);
// The same, with the comments and choices to keep in the file.
bool saveGridFile(const std::string& path, const GridSetup& setup, const GridFileChoices& choices,
                  std::string& message);

// "writing 'room.txt.tmp' failed: No space left on device; the old file stays" (the last part
// only when there was an old file).
std::string describeSaveFailure(const files::SaveFailure& failure);

// The map as a grid without start or goal, with the moves and the distance its scenarios assume.
void benchmarkMapSetup(BenchmarkMap map, GridSetup& setup, GridFileChoices& choices);

// Fills map from a benchmark map file, or leaves it untouched and gives one line as for grids.
bool loadBenchmarkMapFile(const std::string& path, BenchmarkMap& map, std::string& message);
// The same, the messages naming the map as shownName (already escaped for a message).
bool loadBenchmarkMapFile(const std::string& path, const std::string& shownName, BenchmarkMap& map,
                          std::string& message);

}  // namespace explorer
