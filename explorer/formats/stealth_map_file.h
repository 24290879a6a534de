// The stealth demo's map file opened as a grid: its 100 x 75 cell records, each terrain level
// a weight and each wall a wall.
#pragma once

#include "grid_setup.h"

#include <string>

namespace explorer {

// Whether bytes are laid out as the stealth demo's map rather than as text: a text grid or map
// never holds a NUL byte, and every record of the map holds several.
bool looksLikeStealthMap(const std::string& bytes);

// The size of the stealth demo's map file, and whether bytes have it.
std::size_t stealthMapBytes();
bool hasStealthMapSize(const std::string& bytes);

// Fills setup (100 x 75, no start or goal) from the file's bytes, or leaves it untouched and
// says why: a file that is not 180000 bytes, or a passable cell whose level is not a finite
// weight from 1 to the wall level (the stealth demo draws such cells as damaged).
bool parseStealthMap(const std::string& bytes, GridSetup& setup, std::string& reason);

}  // namespace explorer
