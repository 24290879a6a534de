// A press is real while its key is down, or while its release still waits behind it.
#include "key_repeat_check.h"

#include <SDL.h>

namespace desktop {

namespace {

// SDL 1.2's queue holds at most this many events.
constexpr int kQueueCapacity = 128;

}  // namespace

bool isStaleKeyRepeat(const SDL_KeyboardEvent& key) {
    int keyCount = 0;
    const Uint8* down = SDL_GetKeyState(&keyCount);
    const int sym = key.keysym.sym;
    if (down != nullptr && sym >= 0 && sym < keyCount && down[sym] != 0) {
        return false;
    }
    // The key state already shows the release of a quick tap whose press is polled now; the
    // release itself is still waiting in the queue.
    SDL_Event waiting[kQueueCapacity];
    const int count = SDL_PeepEvents(waiting, kQueueCapacity, SDL_PEEKEVENT, SDL_KEYUPMASK);
    for (int i = 0; i < count; ++i) {
        if (waiting[i].key.keysym.sym == key.keysym.sym) {
            return false;
        }
    }
    return true;
}

}  // namespace desktop
