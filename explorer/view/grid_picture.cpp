// Drawing a grid through a view: runs of equal colour filled at once, so a zoomed-out frame
// of a large grid costs about one fill per change of colour along a row.
#include "grid_picture.h"

#include "colour.h"
#include "demo_view.h"
#include "draw.h"
#include "grid_renderer.h"
#include "ground_shades.h"
#include "link_marks.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace explorer {

namespace {

// Away from the demos' zoom the bitmaps do not fit; their main colours stand for them.
constexpr Colour kOpenColour{60, 190, 80, 0};
constexpr Colour kClosedColour{70, 120, 245, 0};
constexpr Colour kWallColour{150, 74, 52, 0};
constexpr Colour kStartColour{30, 170, 60, 0};
constexpr Colour kGoalColour{215, 30, 30, 0};
constexpr Colour kLinkColour{0, 0, 0, 0};
constexpr Colour kPathColour{255, 0, 0, 0};
constexpr Colour kOutsideColour{255, 255, 255, 0};

// The path's three lines when cells are large enough: the centre row and one either side.
constexpr int kPathRowOffsets[] = {0, 1, -1};

// What a cell shows at a step, as the demos' bitmaps rank it: open over closed over terrain.
enum class Look { Ground, Wall, Open, Closed };

Look lookOf(const GridPicture& picture, std::size_t index) {
    if (picture.state != nullptr) {
        const CellAtStep& cell = picture.state->cells[index];
        if (cell.open) {
            return Look::Open;
        }
        if (cell.closed) {
            return Look::Closed;
        }
    }
    return picture.setup->cells[index].walkable != 0 ? Look::Ground : Look::Wall;
}

Colour colourOf(const GridPicture& picture, std::size_t index) {
    switch (lookOf(picture, index)) {
        case Look::Open:
            return kOpenColour;
        case Look::Closed:
            return kClosedColour;
        case Look::Wall:
            return kWallColour;
        default:
            return picture.shades->of(picture.setup->cells[index].weight);
    }
}

SDL_Surface* bitmapOf(Look look) {
    switch (look) {
        case Look::Open:
            return cellBitmaps.open;
        case Look::Closed:
            return cellBitmaps.closed;
        case Look::Wall:
            return cellBitmaps.wall;
        default:
            return cellBitmaps.walkable;
    }
}

bool sameColour(Colour a, Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The surface's pixel values of the few colours a picture has, each mapped once a picture (a
// zoomed-out row changes colour at nearly every pixel). Past the first colours it keeps,
// colours are mapped at every call.
class MappedColours {
public:
    explicit MappedColours(SDL_Surface* surface) : surface_(surface) {}

    std::uint32_t of(Colour colour) {
        for (int i = 0; i < count_; ++i) {
            if (sameColour(colours_[i], colour)) {
                return pixels_[i];
            }
        }
        const std::uint32_t pixel = widgets::mapColour(surface_, colour);
        if (count_ < kKept) {
            colours_[count_] = colour;
            pixels_[count_] = pixel;
            ++count_;
        }
        return pixel;
    }

private:
    // The four looks and the demos' nine shades of ground, with room to spare.
    static constexpr int kKept = 16;
    SDL_Surface* surface_;
    int count_ = 0;
    Colour colours_[kKept]{};
    std::uint32_t pixels_[kKept]{};
};

// Fills a row of the area a run at a time.
class RunFiller {
public:
    RunFiller(SDL_Surface* surface, MappedColours& mapped, int y, int height)
        : surface_(surface), mapped_(mapped), y_(y), height_(height) {}
    ~RunFiller() { flush(); }
    RunFiller(const RunFiller&) = delete;
    RunFiller& operator=(const RunFiller&) = delete;

    void add(int x, int width, Colour colour) {
        if (width_ > 0 && x == x_ + width_ && sameColour(colour, colour_)) {
            width_ += width;
            return;
        }
        flush();
        x_ = x;
        width_ = width;
        colour_ = colour;
    }

private:
    void flush() {
        if (width_ > 0) {
            widgets::fillMapped(surface_, x_, y_, width_, height_, mapped_.of(colour_));
        }
        width_ = 0;
    }

    SDL_Surface* surface_;
    MappedColours& mapped_;
    int y_;
    int height_;
    int x_ = 0;
    int width_ = 0;
    Colour colour_{};
};

// Several cells a pixel: each pixel shows the cell at its block's top left.
void drawCellsSampled(SDL_Surface* surface, const GridView& view, const GridPicture& picture) {
    const int step = view.zoom().cells;
    const GridSetup& setup = *picture.setup;
    MappedColours mapped(surface);
    for (int py = 0; py < view.areaHeight(); ++py) {
        const std::int64_t y = (view.top() + py) * step;
        if (y >= setup.height) {
            break;
        }
        RunFiller row(surface, mapped, py, 1);
        for (int px = 0; px < view.areaWidth(); ++px) {
            const std::int64_t x = (view.left() + px) * step;
            if (x >= setup.width) {
                break;
            }
            row.add(px, 1,
                    colourOf(picture, setup.indexOf(static_cast<std::int32_t>(x),
                                                    static_cast<std::int32_t>(y))));
        }
    }
}

struct CellRange {
    std::int32_t first;
    std::int32_t end;
};

// The cells of one axis that show at least one pixel in the area.
CellRange visibleCells(std::int64_t firstPixel, int area, int pixels, std::int32_t cells) {
    const auto first = static_cast<std::int32_t>(firstPixel / pixels);
    const auto end = static_cast<std::int32_t>(
        std::min<std::int64_t>(cells, (firstPixel + area + pixels - 1) / pixels));
    return CellRange{first, end};
}

// A pixel or more a cell: a square each, or at the demos' zoom their shade and bitmap.
void drawCellsWhole(SDL_Surface* surface, const GridView& view, const GridPicture& picture,
                    const CellRange& columns, const CellRange& rows) {
    const int size = view.zoom().pixels;
    const GridSetup& setup = *picture.setup;
    const bool bitmaps = size == kZooms[kDemoZoom].pixels;
    MappedColours mapped(surface);
    for (std::int32_t y = rows.first; y < rows.end; ++y) {
        const int top = static_cast<int>(view.cellTop(y));
        RunFiller row(surface, mapped, top, size);
        for (std::int32_t x = columns.first; x < columns.end; ++x) {
            const int left = static_cast<int>(view.cellLeft(x));
            const std::size_t index = setup.indexOf(x, y);
            if (bitmaps) {
                fillRect(surface, left, top, size, size,
                         picture.shades->of(setup.cells[index].weight));
                blit(bitmapOf(lookOf(picture, index)), surface, left, top);
            } else {
                row.add(left, size, colourOf(picture, index));
            }
        }
    }
}

void drawLinks(SDL_Surface* surface, const GridView& view, const GridPicture& picture,
               const CellRange& columns, const CellRange& rows) {
    const StepState& state = *picture.state;
    for (std::int32_t y = rows.first; y < rows.end; ++y) {
        for (std::int32_t x = columns.first; x < columns.end; ++x) {
            const CellAtStep& cell = state.at(x, y);
            if (cell.parentX != -1 && cell.parentY != -1) {
                drawLine(surface, static_cast<int>(view.centreX(x)),
                         static_cast<int>(view.centreY(y)),
                         static_cast<int>(view.centreX(cell.parentX)),
                         static_cast<int>(view.centreY(cell.parentY)), kLinkColour);
            }
        }
    }
}

struct ViewPoint {
    int x;
    int y;
    bool operator==(const ViewPoint& other) const { return x == other.x && y == other.y; }
};

ViewPoint centreOf(const GridView& view, const CellPosition& cell) {
    return ViewPoint{static_cast<int>(view.centreX(cell.x)),
                     static_cast<int>(view.centreY(cell.y))};
}

// Every line of the path has its colour, so a line drawn again changes nothing: where several
// cells share a pixel, the steps that repeat the line before them are left out.
void drawPath(SDL_Surface* surface, const GridView& view, const std::vector<CellPosition>& path) {
    if (path.size() < 2) {
        return;
    }
    const bool wide = view.zoom().pixels >= kLinkPixels;
    widgets::LinePen pen(surface, kPathColour);
    ViewPoint to = centreOf(view, path[0]);
    ViewPoint drawnFrom{};
    ViewPoint drawnTo{};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const ViewPoint from = to;
        to = centreOf(view, path[i]);
        if (i > 1 && from == drawnFrom && to == drawnTo) {
            continue;
        }
        for (int offset : kPathRowOffsets) {
            pen.line(from.x, from.y + offset, to.x, to.y + offset);
            if (!wide) {
                break;
            }
        }
        drawnFrom = from;
        drawnTo = to;
    }
}

// A marker keeps at least nine pixels, so the start and the goal stand out of the open
// cells' fringe on a large map whatever the zoom.
void drawMarker(SDL_Surface* surface, const GridView& view, std::int32_t x, std::int32_t y,
                SDL_Surface* bitmap, Colour colour) {
    if (x == -1 || y == -1) {
        return;
    }
    const int size = view.zoom().pixels;
    if (size == kZooms[kDemoZoom].pixels) {
        blit(bitmap, surface, static_cast<int>(view.cellLeft(x)),
             static_cast<int>(view.cellTop(y)));
        return;
    }
    const int shown = std::max(size, 9);
    const int left = static_cast<int>(view.centreX(x)) - shown / 2;
    const int top = static_cast<int>(view.centreY(y)) - shown / 2;
    fillRect(surface, left, top, shown, shown, colour);
}

}  // namespace

void drawGridPicture(SDL_Surface* surface, const GridView& view, const GridPicture& given) {
    if (surface == nullptr || given.setup == nullptr) {
        return;
    }
    GridPicture picture = given;
    std::optional<GroundShades> ownShades;
    if (picture.shades == nullptr) {
        picture.shades = &ownShades.emplace(*given.setup);
    }
    const AreaClip clip(surface, view.areaWidth(), view.areaHeight());
    widgets::fillSurface(surface, kOutsideColour);

    const GridSetup& setup = *picture.setup;
    const Zoom& zoom = view.zoom();
    if (zoom.cells > 1) {
        drawCellsSampled(surface, view, picture);
    } else {
        const CellRange columns =
            visibleCells(view.left(), view.areaWidth(), zoom.pixels, setup.width);
        const CellRange rows =
            visibleCells(view.top(), view.areaHeight(), zoom.pixels, setup.height);
        drawCellsWhole(surface, view, picture, columns, rows);
        // Links of cells just outside the area may cross into it; one cell each way covers
        // every link, since a link joins neighbours.
        if (picture.state != nullptr && zoom.pixels >= kLinkPixels) {
            const CellRange wideColumns{std::max(0, columns.first - 1),
                                        std::min(setup.width, columns.end + 1)};
            const CellRange wideRows{std::max(0, rows.first - 1),
                                     std::min(setup.height, rows.end + 1)};
            drawLinks(surface, view, picture, wideColumns, wideRows);
        }
    }
    drawMarker(surface, view, setup.startX, setup.startY, cellBitmaps.start, kStartColour);
    drawMarker(surface, view, setup.goalX, setup.goalY, cellBitmaps.goal, kGoalColour);
    if (picture.path != nullptr) {
        drawPath(surface, view, *picture.path);
    }
    if (picture.state != nullptr) {
        drawLinkMarks(surface, view, *picture.state, setup);
    }
}

AreaClip::AreaClip(SDL_Surface* surface, int width, int height) : surface_(surface) {
    SDL_Rect& clip = surface_->clip_rect;
    previous_[0] = static_cast<std::int16_t>(clip.x);
    previous_[1] = static_cast<std::int16_t>(clip.y);
    previous_[2] = static_cast<std::int16_t>(clip.w);
    previous_[3] = static_cast<std::int16_t>(clip.h);
    clip.x = 0;
    clip.y = 0;
    clip.w = static_cast<Uint16>(std::min(width, surface_->w));
    clip.h = static_cast<Uint16>(std::min(height, surface_->h));
}

AreaClip::~AreaClip() {
    SDL_Rect& clip = surface_->clip_rect;
    clip.x = previous_[0];
    clip.y = previous_[1];
    clip.w = static_cast<Uint16>(previous_[2]);
    clip.h = static_cast<Uint16>(previous_[3]);
}

}  // namespace explorer
