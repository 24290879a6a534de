// Grid files on disk: read whole and refused with one line naming the place, written so that
// a failed save leaves the old file as it was.
#pragma once

#include "grid_file.h"
#include "grid_setup.h"

#include <string>

namespace demo {
struct SaveFailure;
}

namespace explorer {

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
std::string describeSaveFailure(const demo::SaveFailure& failure);

}  // namespace explorer
