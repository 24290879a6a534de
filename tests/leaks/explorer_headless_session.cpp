// search_explorer's headless runs under the leak checker: a grid file, its JSON trace and the
// picture of a step, each of the three keys, and a refused file; the working directory must
// hold the run folder's assets.
#include "command_line.h"
#include "explorer_startup.h"
#include "file_bytes.h"
#include "search_choice.h"
#include "session_input.h"

#include <cstdlib>
#include <string>

int main() {
    using leak_session::require;
    std::string grid = "# a wall with a gap between start and goal\n";
    for (int y = 0; y < 20; ++y) {
        grid += y == 10 ? std::string(32, '.') : std::string(16, '.') + "#" + std::string(15, '5');
        grid += "\n";
    }
    grid += "start 2 3\ngoal 28 17\n";
    require(test_support::writeFileText("room.txt", grid), "cannot write the grid file");
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        const char* argv[] = {"search_explorer", "--grid",   "room.txt",   "--key",
                              kind.name,         "--export", "trace.json", "--png",
                              "step.png",        "--step",   "40",         "--diagonals",
                              "both-open"};
        explorer::ExplorerOptions options;
        std::string error;
        require(explorer::parseCommandLine(13, argv, options, error), "arguments refused");
        require(explorer::runHeadless("search_explorer", options) == EXIT_SUCCESS,
                "a headless run failed");
    }
    require(test_support::writeFileText("room.txt", "start 1 1\n"), "cannot spoil the grid file");
    explorer::ExplorerOptions refused;
    refused.gridPath = "room.txt";
    refused.pngPath = "step.png";
    require(explorer::runHeadless("search_explorer", refused) == EXIT_FAILURE,
            "a bad grid file was not refused");
    return 0;
}
