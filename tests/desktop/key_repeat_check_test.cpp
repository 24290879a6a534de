// Which polled key presses are the stale repeats that Debian's SDL 1.2 compatibility library
// goes on making after a quick tap was let go, and which are presses a person made.
#include "key_repeat_check.h"

#include "sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class KeyRepeatCheck : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 0, SDL_ANYFORMAT), nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

// SDL's key state array, which the check reads; the dummy driver never sets it.
void setKeyDown(SDLKey sym, bool down) {
    SDL_GetKeyState(nullptr)[sym] = down ? 1 : 0;
}

TEST_F(KeyRepeatCheck, APressIsStaleOnlyWhenItsKeyIsUpAndItsReleaseIsNotWaiting) {
    struct Case {
        std::string name;
        std::function<void()> queue;  // the press to poll first, and what waits behind it
        bool heldDown;                // the key state says the key is down
        bool stale;
    };
    const Case cases[] = {
        {"a quick tap: its release waits behind it", [] { pushKey(SDLK_RIGHT, 0); }, false, false},
        {"a key held down, repeating", [] { pushStaleKeyRepeat(SDLK_RIGHT, 0); }, true, false},
        {"a press of a key let go, nothing behind it", [] { pushStaleKeyRepeat(SDLK_RIGHT, 0); },
         false, true},
        {"a press of a key let go, another key's tap behind it",
         [] {
             pushStaleKeyRepeat(SDLK_RIGHT, 0);
             pushKey(SDLK_LEFT, 0);
         },
         false, true},
        {"a press of a key let go, a mouse click behind it",
         [] {
             pushStaleKeyRepeat(SDLK_RIGHT, 0);
             pushMouseButton(SDL_MOUSEBUTTONDOWN);
             pushMouseButton(SDL_MOUSEBUTTONUP);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        c.queue();
        setKeyDown(SDLK_RIGHT, c.heldDown);
        ASSERT_EQ(SDL_PollEvent(&event), 1) << c.name;
        ASSERT_EQ(event.type, SDL_KEYDOWN) << c.name;
        EXPECT_EQ(desktop::isStaleKeyRepeat(event.key), c.stale) << c.name;
        setKeyDown(SDLK_RIGHT, false);
    }
}

}  // namespace
