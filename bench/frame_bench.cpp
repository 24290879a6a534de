// The cost of one main-loop pass on SDL's dummy video driver: the pathfinding demos' pass
// (present, event poll, playback, drawAll, drawGrid) with every cell linked and a path through
// all 640 cells, the stealth demo's drawMap of a full map, and each layer on its own.
#include "alloc_counter.h"
#include "bench_grids.h"
#include "demo_frame.h"

#include "app_state.h"
#include "demo_app.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "grid.h"
#include "grid_renderer.h"
#include "map_renderer.h"
#include "screen.h"
#include "stealth_state.h"
#include "terrain_map.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef PATHDEMO_RUN_DIR
#error "PATHDEMO_RUN_DIR names the folder that holds the demos' assets"
#endif

namespace {

void setUpStealthFrame() {
    stealth::fillTerrainPalette();
    videoSurface = demoScreen->surface;
    fillSixLevels(terrainMap, 0x57EA17);
    stealth::resetStealthState();
    agentX = 10;
    agentY = 10;
    goalX = 90;
    goalY = 65;
}

// Allocations made with operator new over the timed passes, per pass: a pass of either
// program allocates nothing of its own (SDL's own malloc calls are not counted).
void countAllocationsPerPass(benchmark::State& state, const AllocationTally& tally) {
    state.counters["allocs_per_pass"] =
        state.iterations() > 0
            ? static_cast<double>(tally.total) / static_cast<double>(state.iterations())
            : 0.0;
}

void benchDemoPass(benchmark::State& state) {
    setUpDemoFrame();
    AllocationScope allocations;
    for (auto _ : state) {
        // The picture is the same every pass, which the loop would not draw again: this
        // measures the pass that draws, as after any change.
        demo::invalidateDemoFrame();
        if (!demo::runFrame()) {
            state.SkipWithError("the pass saw a quit event");
            break;
        }
    }
    countAllocationsPerPass(state, allocations.stop());
}

void benchPresent(benchmark::State& state) {
    for (auto _ : state) {
        demoScreen->present();
    }
}

void benchDrawAll(benchmark::State& state) {
    for (auto _ : state) {
        demoScreen->drawAll();
    }
}

// drawGrid with fewer layers present; the differences between these give each layer's share.
void benchDrawGrid(benchmark::State& state, bool links, bool path) {
    setUpDemoFrame();
    setLinks(links);
    appState.pathShown = path ? 1 : 0;
    for (auto _ : state) {
        drawGrid();
    }
    setUpDemoFrame();
}

void benchPoll(benchmark::State& state) {
    for (auto _ : state) {
        SDL_Event event;
        benchmark::DoNotOptimize(SDL_PollEvent(&event));
    }
}

// The two halves of the cell layer on their own: 640 shade fills, and 640 overlay blits.
void benchCellFills(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int32_t y = 0; y < kGridHeight; ++y) {
            for (std::int32_t x = 0; x < kGridWidth; ++x) {
                demoScreen->fillRect(x * kCellSize, y * kCellSize, kCellSize, kCellSize,
                                     demo::terrainShade(demoGrid.at(x, y).terrainCost));
            }
        }
    }
}

// 640 fills of side x side pixels in one colour, by our fill or by SDL_FillRect itself (what
// fillRect called before it wrote pixels itself): how each one's cost depends on the width.
void benchFillSide(benchmark::State& state, int side, bool bySdl) {
    const Colour grey{143, 143, 143, 0};
    SDL_Surface* surface = demoScreen->surface;
    Uint32 pixel = SDL_MapRGB(surface->format, grey.r, grey.g, grey.b);
    for (auto _ : state) {
        for (std::int32_t i = 0; i < kGridWidth * kGridHeight; ++i) {
            const int x = (i % kGridWidth) * side % 800;
            const int y = (i / kGridWidth) * side % 600;
            if (bySdl) {
                SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                              static_cast<Uint16>(side), static_cast<Uint16>(side)};
                SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, grey.r, grey.g, grey.b));
            } else {
                demoScreen->fillRect(x, y, side, side, grey);
            }
        }
    }
    benchmark::DoNotOptimize(pixel);
    state.counters["pixels"] = static_cast<double>(kGridWidth * kGridHeight * side * side);
}

void blitCells(SDL_Surface* bitmap) {
    for (std::int32_t y = 0; y < kGridHeight; ++y) {
        for (std::int32_t x = 0; x < kGridWidth; ++x) {
            demoScreen->blit(bitmap, x * kCellSize, y * kCellSize);
        }
    }
}

void benchCellBlits(benchmark::State& state) {
    for (auto _ : state) {
        blitCells(cellBitmaps.closed);
    }
}

// The same overlay as the file holds it (24 bits, keyed), blitted by SDL, which converts every
// pixel: what each blit cost before the bitmaps were converted once at start-up.
void benchCellBlitsAsLoaded(benchmark::State& state) {
    SDL_Surface* loaded = SDL_LoadBMP("boxblue.bmp");
    if (loaded == nullptr) {
        state.SkipWithError("cannot load boxblue.bmp");
        return;
    }
    SDL_SetColorKey(loaded, SDL_SRCCOLORKEY, SDL_MapRGB(loaded->format, 255, 255, 255));
    for (auto _ : state) {
        blitCells(loaded);
    }
    state.counters["bits_per_pixel"] = loaded->format->BitsPerPixel;
    SDL_FreeSurface(loaded);
}

void benchDrawMap(benchmark::State& state) {
    setUpStealthFrame();
    for (auto _ : state) {
        drawMap();
    }
}

// The stealth map drawn as before the palette was mapped once a frame and the squares written
// directly: one SDL_MapRGB and one SDL_FillRect per square. The same pixels, for comparison.
void drawMapThroughSdl() {
    for (std::int32_t y = 0; y < terrainMap.height; ++y) {
        for (std::int32_t x = 0; x < terrainMap.width; ++x) {
            const Colour c = stealth::terrainColour(terrainMap.at(x, y).terrainCost);
            SDL_Rect square{static_cast<Sint16>(x * kMapCellSize),
                            static_cast<Sint16>(y * kMapCellSize), kMapCellSize, kMapCellSize};
            SDL_FillRect(videoSurface, &square, SDL_MapRGB(videoSurface->format, c.r, c.g, c.b));
        }
    }
    const Colour markers[] = {kBlue, kRed};
    const std::int32_t xs[] = {goalX, agentX};
    const std::int32_t ys[] = {goalY, agentY};
    for (int i = 0; i < 2; ++i) {
        SDL_Rect square{static_cast<Sint16>(xs[i] * kMapCellSize),
                        static_cast<Sint16>(ys[i] * kMapCellSize), kMapCellSize, kMapCellSize};
        SDL_FillRect(videoSurface, &square,
                     SDL_MapRGB(videoSurface->format, markers[i].r, markers[i].g, markers[i].b));
    }
}

// The stealth loop's pass without the walk step: one poll, drawMap (or the same picture
// through SDL's fill), show the whole surface.
void benchStealthPass(benchmark::State& state, bool throughSdl) {
    setUpStealthFrame();
    AllocationScope allocations;
    for (auto _ : state) {
        SDL_Event event;
        benchmark::DoNotOptimize(SDL_PollEvent(&event));
        if (throughSdl) {
            drawMapThroughSdl();
        } else {
            drawMap();
        }
        SDL_UpdateRect(videoSurface, 0, 0, 0, 0);
    }
    countAllocationsPerPass(state, allocations.stop());
}

// Both ways of drawing the map must give the same picture, or the comparison means nothing.
bool stealthPicturesAgree() {
    setUpStealthFrame();
    SDL_Surface* surface = videoSurface;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * surface->h;
    drawMap();
    std::string ours(static_cast<const char*>(surface->pixels), bytes);
    SDL_FillRect(surface, nullptr, 0);
    drawMapThroughSdl();
    return ours == std::string(static_cast<const char*>(surface->pixels), bytes);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Headless, and in the folder the programs read their assets from.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(PATHDEMO_RUN_DIR) != 0) {
        std::fprintf(stderr, "frame_bench: cannot enter %s\n", PATHDEMO_RUN_DIR);
        return 1;
    }
    if (!demo::startDemo("frame_bench")) {
        return 1;
    }
    if (!stealthPicturesAgree()) {
        std::fprintf(stderr, "frame_bench: drawMap and the same map through SDL's fill differ\n");
        return 1;
    }
    const SDL_Surface* surface = demoScreen->surface;
    const SDL_Surface* overlay = cellBitmaps.closed;
    char format[128];
    std::snprintf(format, sizeof format, "%dx%d, %d bits per pixel; cell bitmaps %d bits per pixel",
                  surface->w, surface->h, surface->format->BitsPerPixel,
                  overlay != nullptr ? overlay->format->BitsPerPixel : 0);
    benchmark::AddCustomContext("video_surface", format);

    benchmark::RegisterBenchmark("frame/demo_pass", benchDemoPass)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/present", benchPresent)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/poll", benchPoll)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/drawAll", benchDrawAll)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/cell_fills", benchCellFills)->Unit(benchmark::kMicrosecond);
    for (int side : {8, 16, 24, 32}) {
        benchmark::RegisterBenchmark(("frame/fill_side/" + std::to_string(side)).c_str(),
                                     benchFillSide, side, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("frame/fill_side_sdl/" + std::to_string(side)).c_str(),
                                     benchFillSide, side, true)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("frame/cell_blits", benchCellBlits)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/cell_blits_as_loaded", benchCellBlitsAsLoaded)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/drawGrid_cells", benchDrawGrid, false, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/drawGrid_links", benchDrawGrid, true, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/drawGrid_full", benchDrawGrid, true, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/stealth_pass", benchStealthPass, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/stealth_pass_sdl_fill", benchStealthPass, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/drawMap", benchDrawMap)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
