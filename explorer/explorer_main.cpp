// Entry of search_explorer.
#include "command_line.h"
#include "explorer_startup.h"
#include "info_options.h"
#include "scenario_run.h"
#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    desktop::openClosedStandardStreams();
    const char* programName = program_invocation_short_name;
    explorer::ExplorerOptions options;
    std::string error;
    if (!explorer::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", programName, error.c_str(),
                     explorer::usageSynopsis().c_str());
        return 2;
    }
    explorer::resolveFileOptions(std::getenv(explorer::kStartFolderVariable), options);
    if (options.help) {
        return desktop::printInfo(explorer::usageText());
    }
    if (options.version) {
        return desktop::printInfo(desktop::versionLine());
    }
    if (!options.scenarioPath.empty()) {
        explorer::ScenarioRunOptions run;
        run.scenarioPath = options.scenarioPath;
        run.mapPath = options.gridPath;
        run.settings = options.settings;
        return explorer::runScenarioFile(run, std::cout, std::cerr);
    }
    if (explorer::isHeadless(options)) {
        return explorer::runHeadless(programName, options);
    }
    return explorer::runWindow(programName, options);
}
