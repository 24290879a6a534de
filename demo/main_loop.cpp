// The desktop loop: passes back to back until one ends the program.
#include "main_loop.h"

int runMainLoop(LoopPass pass, LoopFinish finish) {
    while (pass()) {
    }
    return finish != nullptr ? finish() : 0;
}
