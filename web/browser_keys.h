// The keys without a character that the programs use, from the browser's codes to SDL 1.2's.
#pragma once

namespace web {

// SDL 1.2's key for one of emscripten's codes at or above 128, or 0 for a key no program uses.
int desktopKeyOf(int browserKey);

}  // namespace web
