// SDL 1.2's start-up, clock and caption for the browser build. The page is the program's
// window: start-up only starts listening to the keyboard, the caption becomes the page's title,
// and the tick count runs from SDL_Init on the page's steady clock.
#include "browser_events.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

double startTime = 0;

// clang-format off
EM_JS(void, setPageTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

}  // namespace

extern "C" {

int SDL_Init(Uint32) {
    startTime = emscripten_get_now();
    web::listenToPage();
    return 0;
}

// The page keeps its canvas and its listeners until it is closed.
void SDL_Quit(void) {}

Uint32 SDL_GetTicks(void) {
    return static_cast<Uint32>(emscripten_get_now() - startTime);
}

void SDL_WM_SetCaption(const char* title, const char*) {
    if (title != nullptr) {
        setPageTitle(title);
    }
}

}  // extern "C"
