// Checks that what a pass left on a surface is the picture a full redraw gives, whether the
// pass drew or skipped drawing: the proof that skipping a redraw never shows a stale picture.
#pragma once

#include "colour.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Draws the full picture with redraw onto the surface and fails, naming the first pixel that
// differs and the step, unless the surface already held exactly that picture.
inline void expectFullRedrawPicture(SDL_Surface* surface, void (*redraw)(),
                                    const std::string& step) {
    const std::vector<Uint8> shown = surfaceRows(surface);
    redraw();
    const std::vector<Uint8> full = surfaceRows(surface);
    if (shown == full) {
        return;
    }
    std::size_t at = 0;
    while (shown[at] == full[at]) {
        ++at;
    }
    const std::size_t pixel = at / surface->format->BytesPerPixel;
    ADD_FAILURE() << step << ": the picture left differs from a full redraw, first at ("
                  << pixel % static_cast<std::size_t>(surface->w) << ", "
                  << pixel / static_cast<std::size_t>(surface->w) << ")";
}

// One step of a session: what it is, for the messages, and the input it makes.
struct SessionStep {
    const char* what;
    std::function<void()> act;
};

// The step running, named by expectFullRedrawPicture when a pass leaves another picture.
inline std::string currentStep;

inline void runSession(const std::vector<SessionStep>& steps) {
    for (const SessionStep& step : steps) {
        currentStep = step.what;
        step.act();
    }
}

// A pixel in a colour no picture uses, to tell whether the passes after it drew over it.
constexpr Colour kMarker{1, 2, 3, 0};

inline void putMarker(SDL_Surface* surface, int x, int y) {
    SDL_Rect dot{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(surface, &dot, SDL_MapRGB(surface->format, kMarker.r, kMarker.g, kMarker.b));
}

inline bool markerStands(SDL_Surface* surface, int x, int y) {
    const Colour seen = colourAt(surface, x, y);
    return seen.r == kMarker.r && seen.g == kMarker.g && seen.b == kMarker.b;
}

// An input, and whether the passes that handle it must draw the picture afresh.
struct RedrawCase {
    const char* what;
    std::function<void()> act;
    bool redraws;
};

// Puts the marker on a pixel that every full redraw paints over, makes each case's input, and
// checks whether its passes drew: a case may put the marker again after inputs it only sets
// up with.
inline void expectRedrawsAsListed(SDL_Surface* surface, int markerX, int markerY,
                                  const std::vector<RedrawCase>& cases) {
    for (const RedrawCase& c : cases) {
        putMarker(surface, markerX, markerY);
        c.act();
        EXPECT_EQ(!markerStands(surface, markerX, markerY), c.redraws) << c.what;
    }
}

}  // namespace test_support
