// The browser's answer to whether a program has a display: the page's canvas is its window,
// so it always has one. Built in place of the desktop's reading of the environment (DISPLAY
// and the like mean nothing here).
#include "display_check.h"

namespace desktop {

bool displayMissingBeforeStart() {
    return false;
}

bool displayMissingAfterStart() {
    return false;
}

}  // namespace desktop
