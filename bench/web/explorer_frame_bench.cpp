// The browser's side of the explorer's frame benchmark: the zoomed-out frame of a 2048 x 2048
// grid that the desktop's explorer_frame_bench draws, drawn by the same code in WebAssembly.
// main sets the frame up (the maze and its trace); the page then times a number of frames in
// one go (web_timeExplorerFrames) and reads the checksum of the picture they drew
// (web_explorerPictureChecksum), which must be the desktop's.
#include "explorer_frame.h"

#include "search_settings.h"
#include "trace.h"

#include <emscripten.h>

#include <memory>

namespace {

// What the frame draws from, kept for as long as the page runs.
struct ZoomedOut {
    explorer::GridSetup setup = bench::explorerMaze();
    explorer::Trace trace = explorer::buildTrace(setup, explorer::SearchSettings{});
    bench::ExplorerFrame frame{setup, trace};
};

std::unique_ptr<ZoomedOut> zoomedOut;

}  // namespace

// Milliseconds a frame over that many frames; -1 before main has set the frame up.
extern "C" EMSCRIPTEN_KEEPALIVE double web_timeExplorerFrames(int frames) {
    if (zoomedOut == nullptr || frames <= 0) {
        return -1.0;
    }
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        zoomedOut->frame.draw();
    }
    return (emscripten_get_now() - start) / frames;
}

// Zero before main has set the frame up.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned web_explorerPictureChecksum() {
    return zoomedOut == nullptr ? 0u : zoomedOut->frame.pictureChecksum();
}

int main() {
    zoomedOut = std::make_unique<ZoomedOut>();
    return 0;
}
