// The grid drawn through a view at any size and zoom: the terrain, the marks of a step, the
// parent links and the path where they can be told apart, the start and the goal. At the
// demos' 24 pixels a cell it uses their bitmaps.
#pragma once

#include "grid_setup.h"
#include "grid_view.h"
#include "step_state.h"
#include "trace.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace explorer {

class GroundShades;

struct GridPicture {
    const GridSetup* setup = nullptr;
    const StepState* state = nullptr;                 // null: no search shown
    const std::vector<CellPosition>* path = nullptr;  // goal back to start; null: none shown
    const GroundShades* shades = nullptr;             // null: worked out from the setup
};

// Draws into the view's area at the surface's top left, and nothing outside it.
void drawGridPicture(SDL_Surface* surface, const GridView& view, const GridPicture& picture);

// The smallest zoom, in pixels a cell, at which parent links are drawn.
constexpr int kLinkPixels = 8;

// Holds the surface's drawing to the width x height pixels at its top left while it lives.
// The clip rectangle is set in the surface itself, which the primitives and SDL's fills and
// blits honour alike, on the desktop and on the browser's surfaces.
class AreaClip {
public:
    AreaClip(SDL_Surface* surface, int width, int height);
    ~AreaClip();
    AreaClip(const AreaClip&) = delete;
    AreaClip& operator=(const AreaClip&) = delete;

private:
    SDL_Surface* surface_;
    std::int16_t previous_[4];
};

}  // namespace explorer
