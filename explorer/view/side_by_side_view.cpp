// Each search is drawn in full by the window's own picture of a step and its grid kept aside;
// then every kept grid is halved (each pixel the mean of four) into the row. A grid of another
// size is drawn through a view fitted to the pane instead, at the zoom whose square cells let
// the whole grid fit, and kept as it is.
#include "side_by_side_view.h"

#include "demo_view.h"
#include "explorer_layout.h"
#include "frontier_picture.h"
#include "grid_picture.h"
#include "grid_view.h"
#include "step_state.h"
#include "panel_view.h"
#include "pixel_writer.h"
#include "screen.h"
#include "side_by_side_text.h"

#include <SDL.h>

namespace explorer {

namespace {

constexpr Colour kBackground{255, 255, 255, 0};
constexpr int kGridPixelsWide = kGridWidth * kCellSize;
constexpr int kGridPixelsHigh = kGridHeight * kCellSize;

Uint32 readPixel(const SDL_Surface* surface, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                     x * surface->format->BytesPerPixel;
    switch (surface->format->BytesPerPixel) {
        case 1:
            return *p;
        case 2:
            return *reinterpret_cast<const Uint16*>(p);
        case 3:
            return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 |
                   static_cast<Uint32>(p[2]) << 16;
        default:
            return *reinterpret_cast<const Uint32*>(p);
    }
}

// A surface of width x height in the screen's own format, holding the screen's top left as
// drawn now.
SDL_Surface* keepCorner(SDL_Surface* screen, int width, int height) {
    const SDL_PixelFormat* f = screen->format;
    SDL_Surface* kept = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, f->BitsPerPixel,
                                             f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (kept != nullptr) {
        SDL_Rect corner{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
        SDL_BlitSurface(screen, &corner, kept, nullptr);
    }
    return kept;
}

// The trace at record k through a view of the pane's size, into the screen's top left: the
// terrain, the step's marks, its links and path, as the window shows any grid.
void drawFittedStepPicture(SDL_Surface* screen, const Trace& trace, std::int32_t k) {
    const GridView view(trace.setup.width, trace.setup.height, kTileWidth, kTileHeight);
    const StepState state = stateAtStep(trace, k);
    GridPicture picture;
    picture.setup = &trace.setup;
    picture.state = &state;
    if (k >= static_cast<std::int32_t>(trace.steps.size()) && trace.summary.reached) {
        picture.path = &trace.summary.path;
    }
    const AreaClip clip(screen, kTileWidth, kTileHeight);
    drawGridPicture(screen, view, picture);
    drawFrontierMarks(screen, view, trace, k, false);
    drawJumpMarks(screen, view, trace, k);
}

// The kept grid at half its size into the screen at (left, 0).
void drawHalved(SDL_Surface* kept, SDL_Surface* screen, int left) {
    widgets::PixelAccess target(screen);
    if (!target.writable()) {
        return;
    }
    SDL_LockSurface(kept);
    for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int corner = 0; corner < 4; ++corner) {
                Uint8 rgb[3] = {0, 0, 0};
                SDL_GetRGB(readPixel(kept, 2 * x + corner % 2, 2 * y + corner / 2), kept->format,
                           &rgb[0], &rgb[1], &rgb[2]);
                for (int c = 0; c < 3; ++c) {
                    sum[c] += rgb[c];
                }
            }
            target.put(left + x, y,
                       SDL_MapRGB(screen->format, static_cast<Uint8>((sum[0] + 2) / 4),
                                  static_cast<Uint8>((sum[1] + 2) / 4),
                                  static_cast<Uint8>((sum[2] + 2) / 4)));
        }
    }
    SDL_UnlockSurface(kept);
}

}  // namespace

int tileLeft(std::size_t index) {
    return static_cast<int>(index) * (kTileWidth + kTileGap);
}

int sideBySideWidth(int count) {
    return count * kTileWidth + (count - 1) * kTileGap;
}

int sideBySideHeight() {
    return kButtonRowY;
}

void drawSideBySide(const std::vector<Trace>& traces, CompareBy by, std::int32_t t,
                    StepPictureDrawer drawStepPicture) {
    Screen& screen = *demoScreen;
    // The searches of one comparison share their grid.
    const bool demoSize = !traces.empty() && traces.front().setup.isDemoSize();
    std::vector<SDL_Surface*> kept;
    for (const Trace& trace : traces) {
        const std::int32_t k = recordsAtSharedStep(trace, by, t);
        if (demoSize) {
            drawStepPicture(trace, k);
            kept.push_back(keepCorner(screen.surface, kGridPixelsWide, kGridPixelsHigh));
        } else {
            drawFittedStepPicture(screen.surface, trace, k);
            kept.push_back(keepCorner(screen.surface, kTileWidth, kTileHeight));
        }
    }
    screen.fillRect(0, 0, kWindowWidth, kButtonRowY, kBackground);
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (kept[i] != nullptr && demoSize) {
            drawHalved(kept[i], screen.surface, tileLeft(i));
        } else if (kept[i] != nullptr) {
            SDL_Rect place{static_cast<Sint16>(tileLeft(i)), 0, 0, 0};
            SDL_BlitSurface(kept[i], nullptr, screen.surface, &place);
        }
        if (kept[i] != nullptr) {
            SDL_FreeSurface(kept[i]);
        }
        drawTextColumn(screen, sideBySideLines(traces[i], recordsAtSharedStep(traces[i], by, t)),
                       tileLeft(i), kTileTextY, kTileWidth);
    }
}

}  // namespace explorer
