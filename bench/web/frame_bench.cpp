// The browser's side of the frame benchmark: astar_demo's pass over the heaviest picture, the
// same picture the desktop's frame benchmark draws. The page times a number of passes in one
// go (web_timeDemoPasses) and lets the program's own loop run at the browser's frame rate,
// counting its passes (web_passCount), to see whether it keeps up.
#include "demo_app.h"
#include "demo_frame.h"
#include "demo_startup.h"
#include "main_loop.h"

#include <emscripten.h>

namespace {

int passCount = 0;

// Each pass of the loop draws the whole picture, as in the timed passes.
bool countedPass() {
    ++passCount;
    demo::invalidateDemoFrame();
    return demo::runFrame();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE double web_timeDemoPasses(int passes) {
    const double start = emscripten_get_now();
    for (int i = 0; i < passes; ++i) {
        // The same picture every pass, which the loop would not draw again: this times the
        // pass that draws, as the desktop's frame benchmark does.
        demo::invalidateDemoFrame();
        demo::runFrame();
    }
    return (emscripten_get_now() - start) / passes;
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_passCount() {
    return passCount;
}

int main() {
    if (!demo::startDemo("frame_bench")) {
        return 1;
    }
    setUpDemoFrame();
    return runMainLoop(countedPass, nullptr);
}
