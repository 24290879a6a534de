// Marks at the parent's end of the links, for the explorer's pictures at every zoom that
// draws links, from the step's state or from the demos' grid alike.
#include "link_marks.h"

#include "grid.h"
#include "grid_picture.h"
#include "grid_setup.h"
#include "grid_view.h"
#include "step_state.h"

#include "colour.h"
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace explorer {

namespace {

// The links' own black: the mark belongs to its line.
constexpr Colour kMarkColour{0, 0, 0, 0};

struct CellRange {
    std::int32_t first;
    std::int32_t end;
};

// The cells of one axis in the area and one either side, whose links may reach into it.
CellRange cellsAround(std::int64_t firstPixel, int area, int pixels, std::int32_t cells) {
    const auto first = static_cast<std::int32_t>(firstPixel / pixels) - 1;
    const auto end = static_cast<std::int32_t>(
        std::min<std::int64_t>(cells, (firstPixel + area + pixels - 1) / pixels + 1));
    return CellRange{std::max(0, first), end};
}

bool isMarker(std::int32_t x, std::int32_t y, std::int32_t startX, std::int32_t startY,
              std::int32_t goalX, std::int32_t goalY) {
    return (x == startX && y == startY) || (x == goalX && y == goalY);
}

// Every cell in reach of the area with its parent, as parentOf(x, y, px, py) gives it.
template <class ParentOf>
void drawMarks(SDL_Surface* surface, const GridView& view, std::int32_t startX, std::int32_t startY,
               std::int32_t goalX, std::int32_t goalY, ParentOf parentOf) {
    const Zoom& zoom = view.zoom();
    if (surface == nullptr || zoom.cells != 1 || zoom.pixels < kLinkPixels) {
        return;
    }
    const CellRange columns =
        cellsAround(view.left(), view.areaWidth(), zoom.pixels, view.columns());
    const CellRange rows = cellsAround(view.top(), view.areaHeight(), zoom.pixels, view.rows());
    for (std::int32_t y = rows.first; y < rows.end; ++y) {
        for (std::int32_t x = columns.first; x < columns.end; ++x) {
            std::int32_t px = -1;
            std::int32_t py = -1;
            parentOf(x, y, px, py);
            if (px == -1 || py == -1 || (px == x && py == y) ||
                isMarker(px, py, startX, startY, goalX, goalY)) {
                continue;
            }
            const LinkMark mark = linkMarkOf(view, x, y, px, py);
            fillRect(surface, mark.left, mark.top, mark.side, mark.side, kMarkColour);
        }
    }
}

}  // namespace

LinkMark linkMarkOf(const GridView& view, std::int32_t x, std::int32_t y, std::int32_t px,
                    std::int32_t py) {
    const int pixels = view.zoom().pixels;
    // A quarter of a cell from the parent's centre, so the mark stays in the parent's half of
    // the shortest link, and three pixels at least, so it clears the centre at small zooms.
    const int reach = std::max(3, pixels / 4);
    const int side = std::max(3, pixels / 8);
    const auto fromX = static_cast<double>(view.centreX(px));
    const auto fromY = static_cast<double>(view.centreY(py));
    const double dx = static_cast<double>(view.centreX(x)) - fromX;
    const double dy = static_cast<double>(view.centreY(y)) - fromY;
    const double length = std::sqrt(dx * dx + dy * dy);
    const auto centreX = static_cast<int>(fromX + std::lround(reach * dx / length));
    const auto centreY = static_cast<int>(fromY + std::lround(reach * dy / length));
    return LinkMark{centreX - side / 2, centreY - side / 2, side};
}

void drawLinkMarks(SDL_Surface* surface, const GridView& view, const StepState& state,
                   const GridSetup& setup) {
    if (state.cells.size() != setup.cellCount()) {
        return;
    }
    drawMarks(surface, view, setup.startX, setup.startY, setup.goalX, setup.goalY,
              [&](std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) {
                  const CellAtStep& cell = state.at(x, y);
                  px = cell.parentX;
                  py = cell.parentY;
              });
}

void drawLinkMarks(SDL_Surface* surface, const GridView& view, const Grid& grid,
                   std::int32_t startX, std::int32_t startY, std::int32_t goalX,
                   std::int32_t goalY) {
    if (grid.width != view.columns() || grid.height != view.rows()) {
        return;
    }
    drawMarks(surface, view, startX, startY, goalX, goalY,
              [&](std::int32_t x, std::int32_t y, std::int32_t& px, std::int32_t& py) {
                  const Cell& cell = grid.at(x, y);
                  px = cell.parentX;
                  py = cell.parentY;
              });
}

}  // namespace explorer
