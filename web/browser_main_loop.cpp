// The browser's loop: the page calls one pass per animation frame and gets the browser back in
// between; when a pass ends the program, the loop stops, the finish runs and the page is told.
#include "main_loop.h"

#include <emscripten.h>

namespace {

LoopPass currentPass = nullptr;
LoopFinish currentFinish = nullptr;

// clang-format off
EM_JS(void, tellPageProgramEnded, (int status), {
    if (Module['onProgramEnded']) {
        Module['onProgramEnded'](status);
    }
});

EM_JS(void, tellPageLoopStarted, (), { Module['loopStarted'] = true; });

// The passes made so far: a page that sees the count pass the one at an input knows that the
// program has handled that input. And when the latest pass started, on the page's clock.
EM_JS(void, notePassStart, (), { Module['passStartedAt'] = performance.now(); });
EM_JS(void, countPass, (), { Module['passes'] = (Module['passes'] || 0) + 1; });
// clang-format on

void runPass() {
    notePassStart();
    const bool goesOn = currentPass();
    countPass();
    if (goesOn) {
        return;
    }
    emscripten_cancel_main_loop();
    const int status = currentFinish != nullptr ? currentFinish() : 0;
    // The last picture stays on the canvas.
    tellPageProgramEnded(status);
}

}  // namespace

int runMainLoop(LoopPass pass, LoopFinish finish) {
    currentPass = pass;
    currentFinish = finish;
    tellPageLoopStarted();
    // 0: at the browser's frame rate; the last argument makes main leave here without ending
    // the program, so nothing registered at exit runs while the page is open.
    emscripten_set_main_loop(runPass, 0, 1);
    return 0;
}
