// Writes a program's first picture as a PNG, the poster its page shows while the program
// loads: drawn by the program's own start-up and first pass on SDL's dummy driver, in the
// folder of the assets. The three demos share one picture (they differ only in their
// caption); the stealth demo's is its blank map; the explorer's is the grid's area of its
// window, the pointer off the grid as the page starts it.
// Usage: first_picture demo|stealth|explorer OUT.png
#include "demo_app.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "png_file.h"
#include "screen.h"
#include "stealth_game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Where the explorer's page leaves the pointer until it first comes over the picture.
constexpr int kOffTheGridX = 778;
constexpr int kOffTheGridY = 300;

bool writePicture(SDL_Surface* surface, int width, int height, const char* out) {
    std::vector<unsigned char> png;
    std::string reason;
    if (!explorer::encodePng(surface, 0, 0, width, height, png, reason)) {
        std::fprintf(stderr, "first_picture: %s\n", reason.c_str());
        return false;
    }
    FILE* file = std::fopen(out, "wb");
    const bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "first_picture: cannot write %s\n", out);
        return false;
    }
    return true;
}

bool demoPicture(const char* out) {
    if (!demo::startDemo("first_picture") || !demo::runFrame()) {
        return false;
    }
    return writePicture(demoScreen->surface, 800, 600, out);
}

bool stealthPicture(const char* out) {
    if (!stealth::startStealthGame() || !stealth::runStealthFrame()) {
        return false;
    }
    return writePicture(SDL_GetVideoSurface(), 800, 600, out);
}

bool explorerPicture(const char* out) {
    if (!explorer::startExplorerWindow("first_picture")) {
        return false;
    }
    static explorer::ExplorerState state;
    explorer::attachWindowState(&state);
    explorer::resetExplorerState(state, "grid.txt");
    SDL_WarpMouse(kOffTheGridX, kOffTheGridY);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    explorer::explorerPass(state);
    return writePicture(demoScreen->surface, 768, 480, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_picture demo|stealth|explorer OUT.png\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::string kind = argv[1];
    const bool ok = kind == "demo"      ? demoPicture(argv[2])
                    : kind == "stealth" ? stealthPicture(argv[2])
                    : kind == "explorer" ? explorerPicture(argv[2])
                                         : false;
    return ok ? 0 : 1;
}
