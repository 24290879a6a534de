// Reports a failed allocation in one line and ends the program, so that nothing is ever
// written outside an array that could not grow.
#include "fatal_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void fatalOutOfMemory(const char* what) {
    std::fprintf(stderr, "%s: out of memory for %s\n", program_invocation_short_name, what);
    std::exit(EXIT_FAILURE);
}
