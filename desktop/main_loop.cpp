// The desktop loop: one pass per display refresh at most, sleeping in between, until a pass
// ends the program.
#include "main_loop.h"

#include "frame_pacer.h"
#include "tick_source.h"

int runMainLoop(LoopPass pass, LoopFinish finish, LoopNextWait /*wait*/) {
    desktop::FramePacer pacer(readTicks());
    while (pass()) {
        pacer.waitForNextPass();
    }
    return finish != nullptr ? finish() : 0;
}
