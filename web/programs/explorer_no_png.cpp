// The explorer's pictures of a step for the browser build, which has no PNG library and no
// command line to ask for them: every write is refused with the reason.
#include "png_file.h"

namespace explorer {

bool encodePng(SDL_Surface*, int, int, int, int, std::vector<unsigned char>&, std::string& reason) {
    reason = "pictures are not written in the browser";
    return false;
}

}  // namespace explorer
