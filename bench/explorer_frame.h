// The explorer's zoomed-out frame of a 2048 x 2048 grid, set up alike for the benchmarks of the
// desktop (explorer_bench, explorer_frame_bench) and of the browser (web/bench/): a maze, A*'s
// trace of it from corner to corner, and the window's grid area showing the whole grid five
// cells a pixel with the marks of the trace's last record and its path.
#pragma once

#include "grid_picture.h"
#include "grid_setup.h"
#include "grid_view.h"
#include "step_state.h"
#include "trace.h"

#include <cstdint>

struct SDL_Surface;

namespace bench {

// The maze at 2048 x 2048, start (1, 1), goal (2045, 2045).
explorer::GridSetup explorerMaze();

// The picture of a trace's last record in the grid area of a software surface of the explorer's
// window size, as the window draws it. The setup and the trace must outlive it.
class ExplorerFrame {
public:
    ExplorerFrame(const explorer::GridSetup& setup, const explorer::Trace& trace);
    ~ExplorerFrame();
    ExplorerFrame(const ExplorerFrame&) = delete;
    ExplorerFrame& operator=(const ExplorerFrame&) = delete;

    // One frame: drawGridPicture of the whole grid area.
    void draw();
    // FNV-1a of the grid area's pixel values, row by row, as the last frame left them: the
    // desktop and the browser must draw the same picture for their times to be compared.
    std::uint32_t pictureChecksum() const;

private:
    SDL_Surface* surface_;
    explorer::GridView view_;
    explorer::StepState state_;
    explorer::GridPicture picture_;
};

}  // namespace bench
