// What search_explorer is asked to do by its arguments.
#pragma once

#include "grid_generator.h"
#include "search_settings.h"
#include "side_by_side.h"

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
    bool link = false;       // --link: the lesson's fragment for a page's address, on stdout
    // --compare: searches side by side, each read over the settings above once they are known
    // (a grid file's own lines count); --compare-by: how they are stepped together.
    std::string compareList;
    CompareBy compareBy = CompareBy::Records;
    bool compareByGiven = false;
    std::string scenarioPath;  // --scen: every problem of a scenario file, without a window
    std::string replanPath;    // --replan: cells the lpa key changes after its first search
    bool stepGiven = false;
    std::int32_t step = 0;
    // --generate KIND with --seed, --size and --density: a grid made instead of read;
    // --save: the grid file it is written to.
    GenerationRequest generation;
    bool generate = false;
    bool seedGiven = false;
    bool sizeGiven = false;
    std::string savePath;
    bool help = false;     // --help or -h came first of the two
    bool version = false;  // --version came first
};

// False, with one line saying what is wrong, for arguments that make no sense: an unknown
// option, a missing or empty value, a step that is not digits alone, options that do not go
// together.
bool parseCommandLine(int argc, const char* const* argv, ExplorerOptions& options,
                      std::string& error);

// The environment variable in which a launcher that runs the program in another folder names
// the folder the user started it from.
constexpr const char* kStartFolderVariable = "PATHDEMO_START_DIR";

// Makes every relative file named by an option relative to startFolder (when it is an absolute
// path) rather than to the working directory; an output's "-", standard output, stays.
void resolveFileOptions(const char* startFolder, ExplorerOptions& options);

// Whether the options ask for files or a link rather than a window.
bool isHeadless(const ExplorerOptions& options);

// The usage text that --help prints.
const char* usageText();

// Its first lines, which show the command: what a refusal prints after its one line.
std::string usageSynopsis();

}  // namespace explorer
