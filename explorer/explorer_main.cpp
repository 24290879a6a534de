// Entry of search_explorer.
#include "command_line.h"
#include "explorer_startup.h"
#include "gif_run.h"
#include "heuristic_check_run.h"
#include "info_options.h"
#include "lab_run.h"
#include "out_of_memory.h"
#include "quiz_run.h"
#include "scenario_run.h"
#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

// Reads the command line and hands over to one way of running, whose status becomes the program's.
// The tests form an order of precedence: help and version come first, then the lab, a scenario
// file, the quiz, the GIF, the heuristic check and the other headless runs, and the window opens
// only when none applies. When several are given, the first one tested wins and the rest are not
// run. A command line that does not parse ends with status 2 before any of this.
int main(int argc, char** argv) {
    // Has to come before any file is opened: POSIX hands out the lowest free descriptor, so with
    // standard output closed a file could become descriptor 1 and receive the printed text.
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
    if (!options.labPath.empty()) {
        return explorer::runLabCommand(programName, options, std::cerr,
                                       explorer::steadyMilliseconds);
    }
    if (!options.scenarioPath.empty()) {
        explorer::ScenarioRunOptions run;
        run.scenarioPath = options.scenarioPath;
        run.mapPath = options.gridPath;
        run.settings = options.settings;
        run.jobs = static_cast<std::size_t>(options.jobs);
        int status = 2;
        if (!explorer::ranWithinMemory(
                [&] { status = explorer::runScenarioFile(run, std::cout, std::cerr); })) {
            return explorer::reportOutOfMemory(programName, options.scenarioPath);
        }
        return status;
    }
    if (options.quizGiven) {
        return explorer::runQuiz(programName, options, std::cout, std::cerr);
    }
    if (!options.gifPath.empty()) {
        return explorer::runGifCommand(programName, options, std::cerr);
    }
    if (options.checkHeuristic) {
        return explorer::runHeuristicCheck(programName, options, std::cout, std::cerr);
    }
    if (explorer::isHeadless(options)) {
        return explorer::runHeadless(programName, options);
    }
    // The window's own keys keep the window when they run out; its start-up ends the program.
    int status = EXIT_FAILURE;
    if (!explorer::ranWithinMemory([&] { status = explorer::runWindow(programName, options); })) {
        return explorer::reportOutOfMemory(programName, options.gridPath);
    }
    return status;
}
