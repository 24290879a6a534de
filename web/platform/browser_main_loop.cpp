// The browser's loop: the page calls one pass per animation frame and gets the browser back in
// between; when a pass ends the program, the loop stops, the finish runs and the page is told.
// While nothing can change (no input waiting, no timed step due soon, every drawing shown) the
// loop rests: it stops asking for animation frames until the next input reaches the page or
// the program's next step falls due.
#include "main_loop.h"

#include "browser_events.h"
#include "tick_source.h"

#include <emscripten.h>

#include <cstdint>

namespace {

LoopPass currentPass = nullptr;
LoopFinish currentFinish = nullptr;
LoopNextWait currentWait = nullptr;

// A step due within this many ms is left to the next animation frame, about one frame away.
constexpr std::int32_t kFrameMs = 17;

// clang-format off
EM_JS(void, tellPageProgramEnded, (int status), {
    if (Module['onProgramEnded']) {
        Module['onProgramEnded'](status);
    }
});

EM_JS(void, tellPageLoopStarted, (), { Module['loopStarted'] = true; });

// The passes made so far: a page that sees the count pass the one at an input knows that the
// program has handled that input. And when the latest pass started, on the page's clock. A
// page that looks after the program's files after each pass gives Module.onPass.
EM_JS(void, notePassStart, (), { Module['passStartedAt'] = performance.now(); });
EM_JS(void, countPass, (), {
    Module['passes'] = (Module['passes'] || 0) + 1;
    if (Module['onPass']) {
        Module['onPass']();
    }
});

// Every input the program can read enters the page's queue (browser_events.js), which calls
// wakeLoop; a page that comes back into view or takes the keyboard wakes it too. A wake takes
// the loop up again at the next animation frame; an extra one costs one pass.
EM_JS(void, listenForWakingInput, (), {
    var wake = function() { Module['wakeLoop'](); };
    window.addEventListener('focus', wake);
    window.addEventListener('blur', wake);
    document.addEventListener('visibilitychange', wake);
    Module['loopResting'] = false;
    Module['loopWakeTimer'] = null;
    Module['wakeLoop'] = function() {
        if (!Module['loopResting']) {
            return;
        }
        Module['loopResting'] = false;
        clearTimeout(Module['loopWakeTimer']);
        Module['loopWakeTimer'] = null;
        // Newer emscripten keeps the loop in MainLoop, older ones in Browser.mainLoop.
        (typeof MainLoop !== 'undefined' ? MainLoop : Browser.mainLoop).resume();
    };
});

// The loop has just been paused; it wakes on input, or after inMs when that is not negative.
EM_JS(void, restLoop, (int inMs), {
    Module['loopResting'] = true;
    if (inMs >= 0) {
        Module['loopWakeTimer'] = setTimeout(Module['wakeLoop'], inMs);
    }
});
// clang-format on

// After a pass: rests when the program waits for nothing the next frame could bring.
void restWhileNothingCanChange() {
    if (currentWait == nullptr || web::browserEventsWaiting()) {
        return;
    }
    const LoopWait wait = currentWait();
    std::int32_t inMs = -1;
    switch (wait.kind) {
        case LoopWait::Kind::NextPass:
            return;
        case LoopWait::Kind::Ticks:
            // Signed difference of the unsigned counts, so a due time just past reads as
            // negative and a wrapped counter does no harm.
            inMs = static_cast<std::int32_t>(wait.ticks - readTicks());
            if (inMs <= kFrameMs) {
                return;
            }
            break;
        case LoopWait::Kind::Input:
            break;
    }
    emscripten_pause_main_loop();
    restLoop(inMs);
}

void runPass() {
    notePassStart();
    const bool goesOn = currentPass();
    countPass();
    if (goesOn) {
        restWhileNothingCanChange();
        return;
    }
    emscripten_cancel_main_loop();
    const int status = currentFinish != nullptr ? currentFinish() : 0;
    // The last picture stays on the canvas.
    tellPageProgramEnded(status);
}

}  // namespace

int runMainLoop(LoopPass pass, LoopFinish finish, LoopNextWait wait) {
    currentPass = pass;
    currentFinish = finish;
    currentWait = wait;
    tellPageLoopStarted();
    if (wait != nullptr) {
        listenForWakingInput();
    }
    // 0: at the browser's frame rate; the last argument makes main leave here without ending
    // the program, so nothing registered at exit runs while the page is open.
    emscripten_set_main_loop(runPass, 0, 1);
    return 0;
}
