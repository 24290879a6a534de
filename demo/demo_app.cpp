// The main loop's pass, in its fixed order: present, one event, playback, drawAll, drawGrid.
#include "demo_app.h"

#include "demo_input.h"
#include "demo_view.h"
#include "grid_renderer.h"
#include "playback.h"
#include "screen.h"

#include <SDL.h>

bool runFrame() {
    demoScreen->present();
    SDL_Event event;
    if (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        handleEvent(event);
    }
    advancePlayback();
    demoScreen->drawAll();
    drawGrid();
    return true;
}
