// Entry of search_explorer.
#include "command_line.h"
#include "explorer_startup.h"
#include "scenario_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    const char* programName = program_invocation_short_name;
    explorer::ExplorerOptions options;
    std::string error;
    if (!explorer::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(explorer::usageText(), stdout);
        return EXIT_SUCCESS;
    }
    if (!options.scenarioPath.empty()) {
        explorer::ScenarioRunOptions run;
        run.scenarioPath = options.scenarioPath;
        run.mapPath = options.gridPath;
        run.settings = options.settings;
        return explorer::runScenarioFile(run, std::cout, std::cerr);
    }
    if (!options.exportPath.empty() || !options.pngPath.empty()) {
        return explorer::runHeadless(programName, options);
    }
    return explorer::runWindow(programName, options);
}
