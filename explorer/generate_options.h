// The options that make a grid from a seed instead of reading one: --generate, --seed, --size,
// --density, and --save for the grid file it writes.
#pragma once

#include "grid_file.h"
#include "grid_setup.h"

#include <string>

namespace explorer {

struct ExplorerOptions;

// Each takes its option's value into options, or says in one line why it is refused.
bool applyGenerate(const std::string& value, ExplorerOptions& options, std::string& error);
bool applySeed(const std::string& value, ExplorerOptions& options, std::string& error);
bool applySize(const std::string& value, ExplorerOptions& options, std::string& error);
bool applyDensity(const std::string& value, ExplorerOptions& options, std::string& error);

// False, with one line, when the generating options do not go with the others.
bool checkGenerateCombination(const ExplorerOptions& options, std::string& error);

// The grid the options name: generated, or read from --grid with its comments and choices
// (a scenario file: its first problem on its map, or why that problem is not searched).
bool obtainGrid(const ExplorerOptions& options, GridSetup& setup, GridFileChoices& choices,
                std::string& message);

// How messages name the grid: its file, or "the generated maze" and the like.
std::string gridNameOf(const ExplorerOptions& options);

// Writes a generated grid to --save when given; false with the one line that says why not.
bool saveGeneratedGrid(const ExplorerOptions& options, const GridSetup& setup,
                       const GridFileChoices& choices, std::string& message);

}  // namespace explorer
