// The words for an action that ran out of memory.
#include "out_of_memory.h"

#include "quoted_text.h"

#include <cstdio>
#include <cstdlib>

namespace explorer {

std::string outOfMemoryNote() {
    return "Out of memory: that needs more than there is; the grid and search stay as they were";
}

int reportOutOfMemory(const char* programName, const std::string& what) {
    // The stack unwound to here has given back what the action held.
    std::fprintf(stderr, "%s: %s: out of memory; stopped, nothing more written\n", programName,
                 shownPath(what).c_str());
    return EXIT_FAILURE;
}

}  // namespace explorer
