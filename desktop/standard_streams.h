// The first thing every program does: make sure standard input, output and error are open.
#pragma once

namespace desktop {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. Started with one of them
// closed (`2>&-`), the next file or connection opened would take its number, and a message
// meant for stderr would be written into a saved map or the X connection. When /dev/null
// cannot be opened either, the program ends with status 1: it could not even say why.
void openClosedStandardStreams();

}  // namespace desktop
