// The explorer's --gif for the browser build, which has no GIF library and no command line to
// ask for it: a request is refused with the reason (the page encodes its download itself).
#include "gif_run.h"

#include <cstdlib>
#include <ostream>

namespace explorer {

int runGifCommand(const char* programName, const ExplorerOptions& /*options*/, std::ostream& err) {
    err << programName << ": animations are not written in the browser\n";
    return EXIT_FAILURE;
}

}  // namespace explorer
