// Entry of the three pathfinding demos; the linked variant unit gives the caption and the key.
#include "demo_app.h"
#include "demo_startup.h"
#include "info_options.h"
#include "main_loop.h"
#include "search_variant.h"
#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The name that start-up failures are reported under.
const char* programName(int argc, char** argv) {
    // A path such as "./build/astar_demo" is cut after its last slash to "astar_demo"; a name
    // without a slash is used whole. An empty argument list or an empty argv[0] falls through to
    // the C library's own record.
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        const char* slash = std::strrchr(argv[0], '/');
        return slash != nullptr ? slash + 1 : argv[0];
    }
    return program_invocation_short_name;
}

// The buffer is static so that the pointer outlives the call; a second call overwrites it. An
// overlong program name cuts off the end of the text at 511 characters.
const char* usageText(const char* program) {
    static char text[512];
    std::snprintf(text, sizeof text,
                  "Usage: %s [--help | --version]\n"
                  "Opens the window \"%s\".\n"
                  "Paint a grid, place a start and a goal, and watch the search. The assets are\n"
                  "read from the working directory.\n"
                  "  --help     print this text and exit\n"
                  "  --version  print the version and exit\n",
                  program, kWindowCaption);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::openClosedStandardStreams();
    const char* program = programName(argc, argv);
    int status = 0;
    // Answered before startDemo, so these options need neither a display nor the assets.
    if (desktop::answerInfoOption(argc, argv, usageText(program), status)) {
        return status;
    }
    // startDemo has already reported the cause and released what it made.
    if (!demo::startDemo(program)) {
        return EXIT_FAILURE;
    }
    return runMainLoop(demo::runFrame, nullptr, demo::demoFrameWait);
}
