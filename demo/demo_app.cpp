// The main loop's pass, in its fixed order: present, the waiting events, playback, drawAll,
// drawGrid; the drawing and the next present are skipped when the picture cannot have changed.
#include "demo_app.h"

#include "app_state.h"
#include "button.h"
#include "demo_input.h"
#include "demo_view.h"
#include "grid_renderer.h"
#include "key_repeat_check.h"
#include "playback.h"
#include "redraw_check.h"
#include "screen.h"
#include "widget.h"

#include <SDL.h>

namespace {

desktop::RedrawCheck frameCheck;
// The surface holds a drawing the window does not show yet.
bool drawnSinceShown = false;

// Everything drawAll reads. A widget of a kind not known here cannot be listed, so it has the
// frame drawn every pass.
void addScreenInputs(const Screen& screen, desktop::RedrawCheck& check) {
    check.addValue(screen.surface);
    check.addValue(screen.background);
    check.addValue(screen.widgetCount);
    for (int i = 0; i < screen.widgetCount; ++i) {
        const Widget* widget = screen.widgets[i];
        check.addValue(widget);
        if (widget == nullptr) {
            continue;
        }
        const auto* button = dynamic_cast<const Button*>(widget);
        if (button == nullptr) {
            check.invalidate();
            continue;
        }
        check.addValue(button->visible);
        check.addValue(button->x);
        check.addValue(button->y);
        check.addValue(button->currentImage);
        check.addValue(button->label);
    }
}

bool frameChanged() {
    frameCheck.begin();
    addScreenInputs(*demoScreen, frameCheck);
    addGridInputs(frameCheck);
    return frameCheck.changed();
}

}  // namespace

void demo::resetDemoFrame() {
    // Two listings give both of the check's buffers their size, so that no pass allocates.
    frameChanged();
    frameChanged();
    frameCheck.invalidate();
    drawnSinceShown = true;
}

void demo::invalidateDemoFrame() {
    frameCheck.invalidate();
}

LoopWait demo::demoFrameWait() {
    LoopWait wait;
    if (drawnSinceShown || (appState.searchRunning == 1 && appState.stepDelay < 0)) {
        return wait;
    }
    if (appState.searchRunning == 1) {
        wait.kind = LoopWait::Kind::Ticks;
        wait.ticks = appState.lastStepTime + static_cast<std::uint32_t>(appState.stepDelay);
        return wait;
    }
    // Drawn and shown: only an input can change the picture.
    wait.kind = LoopWait::Kind::Input;
    return wait;
}

bool demo::runFrame() {
    if (drawnSinceShown) {
        demoScreen->present();
        drawnSinceShown = false;
    }
    // Every waiting event, so that a fast mouse cannot crowd out the keys. Escape's quit joins
    // the back of the queue and so ends this same pass, after every event waiting before it.
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_VIDEOEXPOSE) {
            demo::invalidateDemoFrame();
        }
        // Key repeat is on: a repeat of a key already let go is not a press.
        if (event.type == SDL_KEYDOWN && desktop::isStaleKeyRepeat(event.key)) {
            continue;
        }
        demo::handleEvent(event);
    }
    advancePlayback();
    if (frameChanged()) {
        demoScreen->drawAll();
        drawGrid();
        drawnSinceShown = true;
    }
    return true;
}
