// Entry of the three pathfinding demos; the linked variant unit gives the caption and the key.
#include "demo_app.h"
#include "demo_startup.h"
#include "main_loop.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The name that start-up failures are reported under.
const char* programName(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        const char* slash = std::strrchr(argv[0], '/');
        return slash != nullptr ? slash + 1 : argv[0];
    }
    return program_invocation_short_name;
}

}  // namespace

int main(int argc, char** argv) {
    if (!startDemo(programName(argc, argv))) {
        return EXIT_FAILURE;
    }
    return runMainLoop(runFrame, nullptr, demoFrameWait);
}
