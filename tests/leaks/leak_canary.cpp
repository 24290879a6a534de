// Proof that the leak checks see our own leaks of SDL objects: loads a bitmap as the programs
// do and drops it. Its test passes only when LeakSanitizer reports the leak with this
// function in the stack, which a suppression of everything SDL allocates would hide.
#include <SDL.h>

#include <cstdio>

namespace {

__attribute__((noinline)) void dropABitmap() {
    SDL_Surface* bitmap = SDL_LoadBMP("boxblack.bmp");
    if (bitmap == nullptr) {
        std::fprintf(stderr, "leak_canary: %s\n", SDL_GetError());
    }
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "leak_canary: %s\n", SDL_GetError());
        return 1;
    }
    dropABitmap();
    SDL_Quit();
    return 0;
}
