// The explorer's pictures of a step for the browser build, which has no PNG library and no
// command line to ask for them: every write is refused with the reason.
#include "png_file.h"

namespace explorer {

bool writePng(SDL_Surface*, int, int, int, int, const std::string&, std::string& reason) {
    reason = "pictures are not written in the browser";
    return false;
}

}  // namespace explorer
