// The answers to --help and --version.
#include "info_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {

// Written out whole, so that a full disk or a closed pipe is a failure and not a short text.
int printInfo(const char* text) {
    errno = 0;
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n",
                     program_invocation_short_name,
                     error != 0 ? std::strerror(error) : "write error");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

const char* versionLine() {
    static char line[128] = "";
    if (line[0] == '\0') {
        std::snprintf(line, sizeof line, "%s (pathdemo) %s\n", program_invocation_short_name,
                      PATHDEMO_VERSION);
    }
    return line;
}

bool answerInfoOption(int argc, const char* const* argv, const char* usage, int& status) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            status = printInfo(usage);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            status = printInfo(versionLine());
            return true;
        }
    }
    return false;
}

}  // namespace desktop
