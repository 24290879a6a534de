// What search_explorer is asked to do by its arguments.
#pragma once

#include "search_settings.h"

#include <cstdint>
#include <string>

namespace explorer {

struct ExplorerOptions {
    std::string gridPath;  // empty: no --grid
    // The key and the rules; each given flag says the command line chose it over a grid
    // file's own line.
    SearchSettings settings;
    bool keyGiven = false;
    bool diagonalsGiven = false;
    bool heuristicGiven = false;
    bool weightGiven = false;
    std::string exportPath;  // --export: the JSON trace, without a window
    std::string pngPath;     // --png: the picture of a step, without a window
    std::string scenarioPath;  // --scen: every problem of a scenario file, without a window
    bool stepGiven = false;
    std::int32_t step = 0;
    bool help = false;
};

// False, with one line saying what is wrong, for arguments that make no sense.
bool parseCommandLine(int argc, const char* const* argv, ExplorerOptions& options,
                      std::string& error);

// The usage text that --help prints.
const char* usageText();

}  // namespace explorer
