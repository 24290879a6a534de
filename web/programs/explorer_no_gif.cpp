// The explorer's animations for the browser build, which has no GIF library and no command
// line to ask for them: a request is refused with the reason.
#include "gif_run.h"

#include <cstdlib>
#include <ostream>

namespace explorer {

std::vector<std::int32_t> gifFrameSteps(std::int32_t records, std::int32_t /*every*/) {
    return {records};
}

std::int32_t defaultGifEvery(std::int32_t /*records*/) {
    return 1;
}

int runGifCommand(const char* programName, const ExplorerOptions& /*options*/, std::ostream& err) {
    err << programName << ": animations are not written in the browser\n";
    return EXIT_FAILURE;
}

}  // namespace explorer
