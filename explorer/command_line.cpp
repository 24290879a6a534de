// Reading the arguments: options with a value each, in any order.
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

}  // namespace

const char* usageText() {
    return "Usage: search_explorer [--grid FILE] [--key direction|distance|astar]\n"
           "       search_explorer --grid FILE [--key KEY] [--export OUT.json]\n"
           "                       [--png OUT.png [--step K]]\n"
           "Without --export or --png it opens a window; FILE is then the grid that Open reads\n"
           "and Save writes (grid.txt when not given). --export writes the search's trace as\n"
           "JSON, --png the picture of step K (the last step when not given).\n";
}

bool parseCommandLine(int argc, const char* const* argv, ExplorerOptions& options,
                      std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue = option == "--grid" || option == "--key" || option == "--export" ||
                                option == "--png" || option == "--step";
        if (!takesValue) {
            error = "unknown argument '" + option + "' (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value (see --help)";
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--grid") {
            options.gridPath = value;
        } else if (option == "--key") {
            if (!parseSearchName(value, options.choice)) {
                error = "unknown key '" + value + "'; choose direction, distance or astar";
                return false;
            }
            options.keyGiven = true;
        } else if (option == "--export") {
            options.exportPath = value;
        } else if (option == "--png") {
            options.pngPath = value;
        } else {
            if (!parseStep(value, options.step)) {
                error = "--step needs a whole number of records from 0, not '" + value + "'";
                return false;
            }
            options.stepGiven = true;
        }
    }
    if (options.help) {
        return true;
    }
    const bool headless = !options.exportPath.empty() || !options.pngPath.empty();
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

}  // namespace explorer
