// Each step drawn as --png has always drawn it, once for every picture of an animation: the
// demos' grid by their renderer, another grid through a view of the whole grid on a surface
// kept from frame to frame, its state moved on record by record.
#include "step_pictures.h"

#include "demo_view.h"
#include "explorer_app.h"
#include "frontier_picture.h"
#include "grid_picture.h"
#include "ground_shades.h"
#include "replan_marks.h"
#include "scaled_picture.h"
#include "screen.h"

#include <SDL.h>

#include <utility>

namespace explorer {

// Turns a step number into a picture by one of two routes, chosen once in the constructor from the
// grid's size: the demos' renderer with its shared screen, or a surface owned here. The cell size
// found here fixes the dimensions of the second kind. draw paints a step, and rgb calls draw and
// enlarges the result. Neither tests its surface, so ready must have returned true first.
int pictureCellPixels(std::int32_t columns, std::int32_t rows) {
    int pixels = 1;
    for (int i = 0; i <= kDemoZoom; ++i) {
        const Zoom& zoom = kZooms[i];
        // A later entry that fits replaces an earlier one. With 100 columns, 24 pixels a cell
        // would need 2400, past the 2048 limit, so a smaller size stays chosen. The products are
        // taken in 64 bits so that a large side cannot overflow.
        if (zoom.cells == 1 && static_cast<std::int64_t>(columns) * zoom.pixels <= kLargestGridSide &&
            static_cast<std::int64_t>(rows) * zoom.pixels <= kLargestGridSide) {
            pixels = zoom.pixels;
        }
    }
    return pixels;
}

namespace {

int pictureWidth(const GridSetup& setup) {
    return setup.isDemoSize() ? kGridWidth * kCellSize
                              : setup.width * pictureCellPixels(setup.width, setup.height);
}

int pictureHeight(const GridSetup& setup) {
    return setup.isDemoSize() ? kGridHeight * kCellSize
                              : setup.height * pictureCellPixels(setup.width, setup.height);
}

}  // namespace

// The trace is held by reference and must outlive this object. view_ is built from width_ and
// height_, which works because the class declares them before it.
StepPictures::StepPictures(const Trace& trace, std::vector<CellPosition> replanChanged)
    : trace_(trace),
      replanChanged_(std::move(replanChanged)),
      demoSize_(trace.setup.isDemoSize()),
      width_(pictureWidth(trace.setup)),
      height_(pictureHeight(trace.setup)),
      view_(trace.setup.width, trace.setup.height, width_, height_) {
    if (demoSize_) {
        installDemoSetup(trace.setup);
        return;
    }
    surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, width_, height_, 32, 0x00ff0000, 0x0000ff00,
                                    0x000000ff, 0);
    shades_ = std::make_unique<GroundShades>(trace.setup);
}

StepPictures::~StepPictures() {
    // Still null for a grid of the demos' size, where draw hands out demoScreen's surface and
    // nothing here may free it.
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

bool StepPictures::ready(std::string& reason) const {
    if (demoSize_ ? demoScreen == nullptr : surface_ == nullptr) {
        reason = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    return true;
}

SDL_Surface* StepPictures::draw(std::int32_t k) {
    if (demoSize_) {
        drawFramedStepPicture(trace_, k);
        drawReplanChanged(demoScreen->surface,
                          GridView(kGridWidth, kGridHeight, kGridAreaWidth, kGridAreaHeight),
                          replanChanged_);
        return demoScreen->surface;
    }
    moveStepState(trace_, state_, k);
    // The state counts records applied, so a trace of 10 steps is at its end at step 10, not 9.
    // Only then is the path drawn, and only if the goal was reached.
    const bool atEnd = state_.step >= static_cast<std::int32_t>(trace_.steps.size());
    GridPicture picture;
    picture.setup = &trace_.setup;
    picture.state = &state_;
    picture.path = atEnd && trace_.summary.reached ? &trace_.summary.path : nullptr;
    picture.shades = shades_.get();
    drawGridPicture(surface_, view_, picture);
    // The marks and outlines come after the grid picture so that they are painted over it.
    drawFrontierMarks(surface_, view_, trace_, state_.step, false);
    drawJumpMarks(surface_, view_, trace_, state_.step);
    drawReplanChanged(surface_, view_, replanChanged_);
    return surface_;
}

RgbPicture StepPictures::rgb(std::int32_t k, int scale) {
    SDL_Surface* surface = draw(k);
    RgbPicture picture;
    picture.width = width_ * scale;
    picture.height = height_ * scale;
    // Only the top left width_ by height_ pixels are read, since the surface drawn on may be
    // larger than the picture.
    picture.rgb = scaledRgb(surface, 0, 0, width_, height_, scale);
    return picture;
}

}  // namespace explorer
