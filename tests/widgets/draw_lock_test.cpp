// Tests that drawLine holds the surface lock around all of its pixels and always lets it go,
// and that the primitives write pixels themselves, never through SDL_FillRect or (for a bitmap
// in the target's format) SDL_UpperBlit. Those SDL calls are wrapped at link time to record
// the calls the drawing primitives make.
#include "draw.h"
#include "widget_test_support.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;
int lockDepth = 0;
// The colour drawLine draws in, and how many pixels of it the surface held at each unlock.
Uint32 lineColour = 0;
std::vector<int> drawnAtUnlock;

int countPixels(SDL_Surface* surface, Uint32 value) {
    int found = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
        for (int x = 0; x < surface->w; ++x) {
            found += row[x] == value ? 1 : 0;
        }
    }
    return found;
}

}  // namespace

extern "C" {
int __real_SDL_LockSurface(SDL_Surface* surface);
void __real_SDL_UnlockSurface(SDL_Surface* surface);
int __real_SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour);
int __real_SDL_UpperBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target,
                         SDL_Rect* targetRect);

int __wrap_SDL_LockSurface(SDL_Surface* surface) {
    calls.emplace_back("lock");
    ++lockDepth;
    return __real_SDL_LockSurface(surface);
}

void __wrap_SDL_UnlockSurface(SDL_Surface* surface) {
    calls.emplace_back("unlock");
    drawnAtUnlock.push_back(countPixels(surface, lineColour));
    --lockDepth;
    __real_SDL_UnlockSurface(surface);
}

int __wrap_SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour) {
    calls.emplace_back(lockDepth > 0 ? "fill locked" : "fill unlocked");
    return __real_SDL_FillRect(surface, rect, colour);
}

int __wrap_SDL_UpperBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target,
                         SDL_Rect* targetRect) {
    calls.emplace_back("blit");
    return __real_SDL_UpperBlit(source, sourceRect, target, targetRect);
}
}

namespace {

using widget_test::SdlTest;
using widget_test::SurfaceHolder;

TEST_F(SdlTest, DrawLineWritesEveryPixelInsideOneLockAndUnlocks) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int pixels;  // of them inside the 8 x 8 surface
    };
    const std::vector<Case> cases = {
        {"single point", 5, 5, 5, 5, 1},
        {"x major", 0, 0, 7, 3, 8},
        {"y major reversed", 3, 7, 1, 0, 8},
        {"wholly outside", -50, -50, -40, -45, 0},
    };
    for (const Case& c : cases) {
        SurfaceHolder surface(widget_test::makeSurface(8, 8));
        SDL_FillRect(surface.get(), nullptr, 0);
        lineColour = widget_test::mapped(surface.get(), kWhite);
        calls.clear();
        drawnAtUnlock.clear();
        drawLine(surface.get(), c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(calls, (std::vector<std::string>{"lock", "unlock"})) << c.name;
        EXPECT_EQ(drawnAtUnlock, std::vector<int>{c.pixels}) << c.name;
        EXPECT_EQ(lockDepth, 0) << c.name;
    }
}

TEST_F(SdlTest, DrawLineOnNullSurfaceTakesNoLock) {
    calls.clear();
    drawLine(nullptr, 0, 0, 3, 3, kWhite);
    EXPECT_TRUE(calls.empty());
    {
        widgets::LinePen pen(nullptr, kWhite);
        pen.line(0, 0, 3, 3);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(SdlTest, APenHoldsOneLockAroundAllItsLinesAndLetsItGo) {
    SurfaceHolder surface(widget_test::makeSurface(8, 8));
    SDL_FillRect(surface.get(), nullptr, 0);
    lineColour = widget_test::mapped(surface.get(), kWhite);
    calls.clear();
    drawnAtUnlock.clear();
    {
        widgets::LinePen pen(surface.get(), kWhite);
        pen.line(0, 0, 7, 0);
        pen.line(0, 2, 7, 2);
        pen.line(3, 3, 3, 3);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"lock", "unlock"}));
    EXPECT_EQ(drawnAtUnlock, std::vector<int>{17});
    EXPECT_EQ(lockDepth, 0);
}

// The browser's SDL cannot fill a locked surface nor honour a colour key: every pixel of a
// frame is written by the primitives themselves.
TEST_F(SdlTest, FillsPixelsAndSameFormatBlitsCallNeitherSdlFillNorBlitNorLock) {
    SurfaceHolder surface(widget_test::makeSurface(8, 8));
    SurfaceHolder bitmap(widget_test::makeSurface(3, 3));
    SDL_SetColorKey(bitmap.get(), SDL_SRCCOLORKEY, widget_test::mapped(bitmap.get(), kWhite));
    calls.clear();
    fillRect(surface.get(), 0, 0, 2, 2, kWhite);
    plotPixel(surface.get(), 3, 3, kWhite);
    widgets::fillSurface(surface.get(), kBlack);
    blit(bitmap.get(), surface.get(), 1, 1);
    EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(SdlTest, ABitmapInAnotherFormatIsLeftToSdlsBlit) {
    SurfaceHolder surface(widget_test::makeSurface(8, 8));
    SurfaceHolder bitmap(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 3, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0));
    calls.clear();
    blit(bitmap.get(), surface.get(), 1, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"blit"});
}

}  // namespace
