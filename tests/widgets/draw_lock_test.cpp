// Tests that drawLine holds the surface lock around all of its pixels and always lets it go.
// SDL_LockSurface, SDL_UnlockSurface and SDL_FillRect are wrapped at link time to record the
// calls the drawing primitives make.
#include "draw.h"
#include "widget_test_support.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;
int lockDepth = 0;

}  // namespace

extern "C" {
int __real_SDL_LockSurface(SDL_Surface* surface);
void __real_SDL_UnlockSurface(SDL_Surface* surface);
int __real_SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour);

int __wrap_SDL_LockSurface(SDL_Surface* surface) {
    calls.emplace_back("lock");
    ++lockDepth;
    return __real_SDL_LockSurface(surface);
}

void __wrap_SDL_UnlockSurface(SDL_Surface* surface) {
    calls.emplace_back("unlock");
    --lockDepth;
    __real_SDL_UnlockSurface(surface);
}

int __wrap_SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour) {
    calls.emplace_back(lockDepth > 0 ? "fill locked" : "fill unlocked");
    return __real_SDL_FillRect(surface, rect, colour);
}
}

namespace {

using widget_test::SdlTest;
using widget_test::SurfaceHolder;

std::vector<std::string> lockedFills(int count) {
    std::vector<std::string> expected{"lock"};
    expected.insert(expected.end(), static_cast<size_t>(count), "fill locked");
    expected.emplace_back("unlock");
    return expected;
}

TEST_F(SdlTest, DrawLineLocksOnceAroundEveryPixelAndUnlocks) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int pixels;
    };
    const std::vector<Case> cases = {
        {"single point", 5, 5, 5, 5, 1},
        {"x major", 0, 0, 10, 3, 11},
        {"y major reversed", 3, 7, 1, 0, 8},
        {"wholly outside", -50, -50, -40, -45, 11},
    };
    SurfaceHolder surface(widget_test::makeSurface(8, 8));
    for (const Case& c : cases) {
        calls.clear();
        drawLine(surface.get(), c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(calls, lockedFills(c.pixels)) << c.name;
        EXPECT_EQ(lockDepth, 0) << c.name;
    }
}

TEST_F(SdlTest, DrawLineOnNullSurfaceTakesNoLock) {
    calls.clear();
    drawLine(nullptr, 0, 0, 3, 3, kWhite);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SdlTest, FillRectAndPlotPixelTakeNoLock) {
    SurfaceHolder surface(widget_test::makeSurface(8, 8));
    calls.clear();
    fillRect(surface.get(), 0, 0, 2, 2, kWhite);
    plotPixel(surface.get(), 3, 3, kWhite);
    EXPECT_EQ(calls, (std::vector<std::string>{"fill unlocked", "fill unlocked"}));
}

}  // namespace
