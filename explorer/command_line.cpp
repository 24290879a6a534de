// Reading the arguments: options with a value each, in any order, read through one table.
#include "command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace explorer {

namespace {

bool parseStep(const std::string& text, std::int32_t& step) {
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > INT32_MAX) {
        return false;
    }
    step = static_cast<std::int32_t>(value);
    return true;
}

// Takes the value of its option into options, or says in one line why the value is refused.
using ApplyValue = bool (*)(const std::string& value, ExplorerOptions& options, std::string& error);

// An option names a file, whose value is kept as given, or has a value that apply reads.
struct ValueOption {
    const char* name;
    std::string ExplorerOptions::*path;
    ApplyValue apply;
};

bool applyKey(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseSearchName(value, options.settings.choice)) {
        error = "unknown key '" + value + "'; choose " + joinedSearchNames(", ", " or ");
        return false;
    }
    options.keyGiven = true;
    return true;
}

bool applyDiagonals(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseDiagonalRule(value, options.settings.diagonals)) {
        error = "unknown diagonal rule '" + value + "'; choose " +
                joinedDiagonalRuleNames(", ", " or ");
        return false;
    }
    options.diagonalsGiven = true;
    return true;
}

bool applyHeuristic(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseHeuristic(value, options.settings.heuristic)) {
        error = "unknown heuristic '" + value + "'; choose " + joinedHeuristicNames(", ", " or ");
        return false;
    }
    options.heuristicGiven = true;
    return true;
}

bool applyWeight(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseWeight(value, options.settings.weight)) {
        error = "--weight needs 1 to 10 in steps of 0.5, not '" + value + "'";
        return false;
    }
    options.weightGiven = true;
    return true;
}

bool applyStep(const std::string& value, ExplorerOptions& options, std::string& error) {
    if (!parseStep(value, options.step)) {
        error = "--step needs a whole number of records from 0, not '" + value + "'";
        return false;
    }
    options.stepGiven = true;
    return true;
}

constexpr ValueOption kValueOptions[] = {
    {"--grid", &ExplorerOptions::gridPath, nullptr},
    {"--key", nullptr, applyKey},
    {"--diagonals", nullptr, applyDiagonals},
    {"--heuristic", nullptr, applyHeuristic},
    {"--weight", nullptr, applyWeight},
    {"--export", &ExplorerOptions::exportPath, nullptr},
    {"--png", &ExplorerOptions::pngPath, nullptr},
    {"--step", nullptr, applyStep},
    {"--scen", &ExplorerOptions::scenarioPath, nullptr},
};

const ValueOption* findValueOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

bool isHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// Every argument on its own; how they go together is checked afterwards.
bool readArguments(int argc, const char* const* argv, ExplorerOptions& options,
                   std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (isHelp(argument)) {
            options.help = true;
            continue;
        }
        const ValueOption* option = findValueOption(argument);
        if (option == nullptr) {
            error = "unknown argument '" + argument + "' (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = argument + " needs a value (see --help)";
            return false;
        }
        const std::string value = argv[++i];
        if (option->path != nullptr) {
            options.*option->path = value;
        } else if (!option->apply(value, options, error)) {
            return false;
        }
    }
    return true;
}

bool checkCombination(const ExplorerOptions& options, std::string& error) {
    const bool headless = !options.exportPath.empty() || !options.pngPath.empty();
    if (!options.scenarioPath.empty() && headless) {
        error = "--scen runs a scenario file on its own; give --export and --png without it";
        return false;
    }
    if (!options.scenarioPath.empty() && (options.diagonalsGiven || options.heuristicGiven)) {
        error = "--scen searches with both-open diagonals and the octile distance, as the "
                "scenario lengths assume; leave out --diagonals and --heuristic";
        return false;
    }
    if (headless && options.gridPath.empty()) {
        error = "--export and --png need a grid: --grid FILE";
        return false;
    }
    if (options.stepGiven && options.pngPath.empty()) {
        error = "--step chooses the step of --png; give --png OUT.png too";
        return false;
    }
    return true;
}

std::string composeUsage() {
    return "Usage: search_explorer [--grid FILE] [--key " + joinedSearchNames("|", "|") +
           "]\n"
           "                       [--diagonals " +
           joinedDiagonalRuleNames("|", "|") +
           "]\n"
           "                       [--heuristic " +
           joinedHeuristicNames("|", "|") +
           "]\n"
           "                       [--weight W]\n"
           "       search_explorer --grid FILE [--key KEY] [...] [--export OUT.json]\n"
           "                       [--png OUT.png [--step K]]\n"
           "       search_explorer --scen FILE.scen [--key KEY] [--grid MAP]\n"
           "Without --export or --png it opens a window; FILE is then the grid that Open reads\n"
           "and Save writes (grid.txt when not given). --export writes the search's trace as\n"
           "JSON, --png the picture of step K (the last step when not given). W weighs the\n"
           "distance of the weighted key: 1 to 10 in steps of 0.5 (2 when not given). A grid\n"
           "file's own key, diagonals, heuristic and weight lines count unless these options\n"
           "are given. --scen searches every problem of a scenario file on its map (MAP, or\n"
           "the one each line names, relative to the scenario file) with both-open diagonals\n"
           "and the octile distance, and compares the lengths; exit status 0 when all match,\n"
           "1 when any does not, 2 when a file cannot be read.\n";
}

}  // namespace

const char* usageText() {
    static const std::string text = composeUsage();
    return text.c_str();
}

bool parseCommandLine(int argc, const char* const* argv, ExplorerOptions& options,
                      std::string& error) {
    if (!readArguments(argc, argv, options, error)) {
        return false;
    }
    // Help is answered whatever else the arguments ask.
    return options.help || checkCombination(options, error);
}

}  // namespace explorer
