// The pictures of a search's steps as the files show them (--png, --gif, the page's GIF): the
// demos' grid drawn by the demos' renderer with the explorer's coordinates, any other grid by
// the explorer's own picture on a surface of its own.
#pragma once

#include "grid_view.h"
#include "rgb_picture.h"
#include "step_state.h"
#include "trace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace explorer {

class GroundShades;

// The pixels a cell of a grid of another size takes in its pictures: the demos' 24 when the
// grid then stays within 2048 pixels a side, else the nearest zoom that does (1 at the least).
int pictureCellPixels(std::int32_t columns, std::int32_t rows);

class StepPictures {
public:
    // Pictures of the trace's steps; the demos' renderer must have its window (a dummy one
    // will do). A demos' size trace is put on the demos' grid.
    // The cells a replanning changed are outlined in every picture.
    explicit StepPictures(const Trace& trace, std::vector<CellPosition> replanChanged = {});
    ~StepPictures();
    StepPictures(const StepPictures&) = delete;  // owns its surface
    StepPictures& operator=(const StepPictures&) = delete;

    // False, with the reason, when the picture's surface could not be made.
    bool ready(std::string& reason) const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws step k (held to the trace) and gives the surface whose top left width x height
    // pixels are its picture, until the next call.
    SDL_Surface* draw(std::int32_t k);
    // The same enlarged scale times as RGB rows.
    RgbPicture rgb(std::int32_t k, int scale);

private:
    const Trace& trace_;
    std::vector<CellPosition> replanChanged_;
    bool demoSize_;
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    GridView view_;
    std::unique_ptr<GroundShades> shades_;
    StepState state_;
};

}  // namespace explorer
