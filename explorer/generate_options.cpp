// Reading the generating options and running what they ask.
#include "generate_options.h"

#include "command_line.h"
#include "grid_file_io.h"
#include "output_file.h"
#include "quoted_text.h"
#include "scenario_window.h"

namespace explorer {

// Parses straight into options.generation, and raises the generate flag only on success. That
// flag, not the kind, decides in the later functions between a generated grid and one read from a
// file.
bool applyGenerate(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseGeneratedKind(value, options.generation.kind)) {
        error = "unknown grid to generate " + quotedWord(value) + "; choose " +
                joinedGeneratedKindNames(", ", " or ");
        return false;
    }
    options.generate = true;
    return true;
}

// Zero is a valid seed, so the value alone cannot show whether the option was given; seedGiven
// records it for checkGenerateCombination. The upper limit in the message is 2^64 - 1.
bool applySeed(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseSeed(value, options.generation.seed)) {
        error =
            "--seed needs a whole number from 0 to 18446744073709551615, not " + quotedWord(value);
        return false;
    }
    options.seedGiven = true;
    return true;
}

bool applySize(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseGridSize(value, options.generation.width, options.generation.height)) {
        error = "--size needs WxH, each 1 to " + std::to_string(kLargestGridSide) + ", not " +
                quotedWord(value);
        return false;
    }
    options.sizeGiven = true;
    return true;
}

// As with the seed, 0 is an accepted density, so a separate flag has to say that one was asked
// for.
bool applyDensity(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseDensity(value, options.generation.density)) {
        error =
            "--density needs a share from 0 to 1 with up to six decimals, not " + quotedWord(value);
        return false;
    }
    options.generation.densityGiven = true;
    return true;
}

// Must run after every option has been applied: it judges the flags and paths together, whatever
// order they came in.
bool checkGenerateCombination(const ExplorerOptions& options, std::string& error) {
    const bool shaped = options.seedGiven || options.sizeGiven || options.generation.densityGiven;
    // A shaping option without --generate is refused rather than ignored: --seed 7 alone makes
    // shaped true and stops here.
    if (!options.generate && (shaped || !options.savePath.empty())) {
        error = "--seed, --size, --density and --save go with --generate KIND";
        return false;
    }
    if (!options.generate) {
        return true;
    }
    if (!options.gridPath.empty() || !options.scenarioPath.empty()) {
        error = "--generate makes the grid; leave out --grid and --scen";
        return false;
    }
    // Whether a density means anything is read from the kind's own row, so this check names no
    // kind itself.
    if (options.generation.densityGiven &&
        !generatedKindRow(options.generation.kind).takesDensity) {
        error = std::string("--density shapes random grids and mazes, not ") +
                generatedKindRow(options.generation.kind).name;
        return false;
    }
    return true;
}

bool obtainGrid(const ExplorerOptions& options, GridSetup& setup, GridFileChoices& choices,
                std::string& message) {
    if (!options.generate && isScenarioPath(options.gridPath)) {
        // A scenario's first problem on its map, as the window opens it.
        ShownScenario scenario;
        if (!readScenarioStart(options.gridPath, scenario, setup, message)) {
            return false;
        }
        // The choices are handed over before the message is looked at. A scenario can be read
        // successfully and still leave a message saying why its problem is not searched; the
        // result is then false although setup and choices are filled.
        choices = scenario.choices;
        return message.empty();
    }
    if (!options.generate) {
        return loadGridFile(options.gridPath, setup, choices, message);
    }
    setup = generateGrid(options.generation);
    // Starts from fresh choices so that nothing the caller held before stays, then adds the
    // comment describing the generation, which saveGeneratedGrid passes on with the grid.
    choices = GridFileChoices{};
    choices.comments.push_back(generationComment(options.generation));
    return true;
}

std::string gridNameOf(const ExplorerOptions& options) {
    if (!options.generate) {
        return shownPath(options.gridPath);
    }
    return std::string("the generated ") + generatedKindRow(options.generation.kind).name;
}

bool saveGeneratedGrid(const ExplorerOptions& options, const GridSetup& setup,
                       const GridFileChoices& choices, std::string& message) {
    // No path means no save was asked for, which counts as success.
    if (options.savePath.empty()) {
        return true;
    }
    const std::string text = formatGridText(setup, choices);
    files::SaveFailure failure;
    if (!files::writeOutput(options.savePath.c_str(), text.data(), text.size(), failure)) {
        message =
            "cannot write " + quotedWord(options.savePath) + ": " + describeSaveFailure(failure);
        return false;
    }
    return true;
}

}  // namespace explorer
