// Grid files on disk: read whole and refused with one line naming the place, written so that
// a failed save leaves the old file as it was.
#pragma once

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

// Writes the setup's text over the file, or gives the one line that says why not.
bool saveGridFile(const std::string& path, const GridSetup& setup, std::string& message);

// "writing 'room.txt.tmp' failed: No space left on device; the old file stays" (the last part
// only when there was an old file).
std::string describeSaveFailure(const demo::SaveFailure& failure);

}  // namespace explorer
