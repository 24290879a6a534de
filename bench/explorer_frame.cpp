// The explorer's zoomed-out frame at 2048 x 2048.
#include "explorer_frame.h"

#include "bench_grids.h"
#include "explorer_app.h"
#include "grid.h"

#include <SDL.h>

#include <cstdint>

namespace bench {

namespace {

constexpr std::int32_t kSide = 2048;

}  // namespace

explorer::GridSetup explorerMaze() {
    explorer::GridSetup setup(kSide, kSide);
    // The demos' grid is only where the maze is carved; the explorer's setup keeps the terrain.
    {
        Grid grid(kSide, kSide);
        carveMaze(grid, 0x5EED + kSide, 1.0f, 10.0f);
        // One index serves both arrays, so the grid and the setup must keep their cells in the
        // same order, and the grid must hold at least cellCount() of them.
        for (std::size_t i = 0; i < setup.cellCount(); ++i) {
            setup.cells[i] =
                explorer::CellTerrain{grid.cells[i].walkable, grid.cells[i].terrainCost};
        }
    }
    setup.startX = 1;
    setup.startY = 1;
    setup.goalX = kSide - 3;
    setup.goalY = kSide - 3;
    return setup;
}

// The state is taken at step trace.steps.size(), the count of records, which must fit in 32 signed
// bits.
ExplorerFrame::ExplorerFrame(const explorer::GridSetup& setup, const explorer::Trace& trace)
    : surface_(SDL_CreateRGBSurface(SDL_SWSURFACE, explorer::kWindowWidth, explorer::kWindowHeight,
                                    32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0)),
      view_(setup.width, setup.height, explorer::kGridAreaWidth, explorer::kGridAreaHeight),
      state_(explorer::stateAtStep(trace, static_cast<std::int32_t>(trace.steps.size()))) {
    // The picture holds addresses, one of them of this object's own state_, so a memberwise copy
    // would still point into the original.
    picture_.setup = &setup;
    picture_.state = &state_;
    picture_.path = &trace.summary.path;
}

ExplorerFrame::~ExplorerFrame() {
    SDL_FreeSurface(surface_);
}

void ExplorerFrame::draw() {
    explorer::drawGridPicture(surface_, view_, picture_);
}

std::uint32_t ExplorerFrame::pictureChecksum() const {
    std::uint32_t hash = 2166136261u;
    const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < view_.areaHeight(); ++y) {
        // The pitch counts bytes, so it is added to the byte pointer before the cast to 32-bit
        // pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * surface_->pitch);
        for (int x = 0; x < view_.areaWidth(); ++x) {
            // Shifting the value takes the low byte first whatever the machine's byte order:
            // 0x00112233 goes in as 33, 22, 11, 00. The unsigned product wraps at 32 bits, as the
            // hash needs.
            for (int shift = 0; shift < 32; shift += 8) {
                hash = (hash ^ ((row[x] >> shift) & 0xffu)) * 16777619u;
            }
        }
    }
    return hash;
}

}  // namespace bench
