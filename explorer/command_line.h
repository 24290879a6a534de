// What search_explorer is asked to do by its arguments.
#pragma once

#include "grid_generator.h"
#include "lesson_link.h"
#include "quiz.h"
#include "search_settings.h"
#include "side_by_side.h"

#include <cstdint>
#include <optional>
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
    // --quiz and --answers: the learner's answers marked against the search, without a window.
    bool quizGiven = false;
    QuizKind quiz = QuizKind::NextPop;
    std::string answers;
    // --exercise: a lesson's exercise, started in the window or carried by --link's lesson.
    std::optional<LessonExercise> exercise;
    // --check-heuristic: the true cost to the goal against h, without a window.
    bool checkHeuristic = false;
    // --lab: every combination of the lists below searched, a CSV row a run, without a
    // window; --lab-chart: their chart as SVG. A list left out takes the lab's default.
    std::string labPath;
    std::string labChartPath;
    std::string keysList;
    std::string heuristicsList;
    std::string weightsList;
    std::string diagonalsList;  // --diagonals as given, which in the lab may be a list
    // --jobs: how many threads search at once (--scen, --lab); 0 for as many as the machine
    // runs.
    std::int32_t jobs = 0;
    std::int32_t shardIndex = 1;  // --shard K/N
    std::int32_t shardCount = 1;
    // --scale: the pictures of --png and --gif enlarged by a whole factor.
    std::int32_t scale = 1;
    bool scaleGiven = false;
    // --gif: the search as an animated picture, a frame every --every records (about 200
    // frames when not given), each shown --pace milliseconds.
    std::string gifPath;
    std::int32_t every = 0;  // 0: not given
    std::int32_t paceMs = 100;
    bool paceGiven = false;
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
