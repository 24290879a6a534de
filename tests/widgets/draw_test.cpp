// Tests of the drawing primitives: exact pixel lists of lines, clipping, colour mapping,
// colour keys and null surfaces.
#include "draw.h"
#include "widget_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using widget_test::makeSurface;
using widget_test::mapped;
using widget_test::pixelsOf;
using widget_test::Point;
using widget_test::rectPoints;
using widget_test::SdlTest;
using widget_test::sortedRowMajor;
using widget_test::SurfaceHolder;

constexpr Colour kGreen{0, 160, 0, 0};

// Tests paint on a surface from blank and read it back with pixelsOf, so a result is the list of
// coordinates that hold one colour. Starting from black makes the pixels a primitive has touched
// stand out.
class DrawTest : public SdlTest {
protected:
    // A black surface of the given size.
    SDL_Surface* blank(int w, int h) {
        // The caller owns the returned surface; the tests hand it straight to a SurfaceHolder.
        SDL_Surface* surface = makeSurface(w, h);
        SDL_FillRect(surface, nullptr, mapped(surface, kBlack));
        return surface;
    }
};

// One line and the pixels it must set. The list may be in any order, because the test sorts it
// before comparing. A line and its reversed twin list the same pixels: swapping the end points
// must not change the result.
struct LineCase {
    const char* name;
    int x1;
    int y1;
    int x2;
    int y2;
    std::vector<Point> pixels;
};

// clang-format off
const std::vector<LineCase> kLineCases = {
    {"single point", 5, 5, 5, 5, {{5, 5}}},
    {"horizontal", 3, 5, 10, 5,
     {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    {"reversed horizontal", 10, 5, 3, 5,
     {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    {"reversed vertical", 2, 9, 2, 6, {{2, 6}, {2, 7}, {2, 8}, {2, 9}}},
    {"falling diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"rising diagonal", 0, 3, 3, 0, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
    // Truncation, not rounding: (0, 2), not (1, 2).
    {"steep", 0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
    {"steep reversed", 1, 3, 0, 0, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
    // Ten single-precision steps of 0.3 stay just below 3, so the line ends one row short.
    {"shallow ends short", 0, 0, 10, 3,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 2}}},
    {"shallow reversed ends short", 10, 3, 0, 0,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 2}}},
    // Six single-precision steps of 1/6 reach 1; in double precision they would stay below.
    {"single precision reaches the end", 0, 0, 6, 1,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}},
    {"single precision reaches the end along y", 0, 0, 1, 6,
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 6}}},
    // Above the surface the minor coordinate truncates toward zero: -0.5 becomes row 0.
    {"negative minor truncates toward zero", 0, -2, 4, 0, {{3, 0}, {4, 0}}},
};
// clang-format on

TEST_F(DrawTest, DrawLinePlotsExactlyTheListedPixels) {
    // Each case gets its own surface, so pixels of an earlier line cannot count for a later one.
    // The last case starts above the surface: with a slope of 0.5, x = 0 to 2 give rows -2, -1 and
    // -1, which are dropped, and x = 3 and 4 give row 0.
    for (const LineCase& line : kLineCases) {
        SurfaceHolder surface(blank(16, 16));
        drawLine(surface.get(), line.x1, line.y1, line.x2, line.y2, kWhite);
        const std::vector<Point> drawn = pixelsOf(surface.get(), kWhite);
        // A missing pixel fails here as well as an extra one. The sum further down catches pixels
        // of a third colour: a diagonal of four pixels must leave 252 black ones out of 256.
        EXPECT_EQ(drawn, sortedRowMajor(line.pixels))
            << line.name << ": (" << line.x1 << "," << line.y1 << ")-(" << line.x2 << "," << line.y2
            << ") drew " << widget_test::describe(drawn);
        // Nothing else changed: every other pixel is still black.
        EXPECT_EQ(pixelsOf(surface.get(), kBlack).size() + drawn.size(), 16u * 16u) << line.name;
    }
}

// The last two numbers are width and height, not a second corner: 2, 3, 4, 2 covers columns 2 to 5
// of rows 3 and 4, eight pixels.
TEST_F(DrawTest, FillRectFillsExactlyTheRectangle) {
    SurfaceHolder surface(blank(8, 8));
    EXPECT_EQ(fillRect(surface.get(), 2, 3, 4, 2, kRed), 0);
    EXPECT_EQ(pixelsOf(surface.get(), kRed), rectPoints(2, 3, 4, 2));
}

// The pixel is in the last column of the first row, so swapped coordinates would show up as (0,
// 7).
TEST_F(DrawTest, PlotPixelSetsOnePixel) {
    SurfaceHolder surface(blank(8, 8));
    plotPixel(surface.get(), 7, 0, kBlue);
    EXPECT_EQ(pixelsOf(surface.get(), kBlue), (std::vector<Point>{{7, 0}}));
}

TEST_F(DrawTest, FillRectIsClippedToTheSurface) {
    struct Case {
        const char* name;
        int x, y, w, h;
        std::vector<Point> pixels;
    };
    // The far edges are exclusive. A rectangle from -2 with a width of 5 ends before column 3,
    // which leaves columns 0 to 2; one from 6 with a width of 10 keeps only columns 6 and 7.
    // Column 8 is the first one off the surface, so a rectangle starting there leaves nothing.
    const std::vector<Case> cases = {
        {"over the top left corner", -2, -2, 5, 5, rectPoints(0, 0, 3, 3)},
        {"over the bottom right corner", 6, 5, 10, 10, rectPoints(6, 5, 2, 3)},
        {"covering the whole surface", -100, -100, 300, 300, rectPoints(0, 0, 8, 8)},
        {"wholly right", 8, 0, 4, 4, {}},
        {"wholly above", 0, -10, 4, 4, {}},
        {"far away", 20, 20, 5, 5, {}},
    };
    for (const Case& c : cases) {
        SurfaceHolder surface(blank(8, 8));
        // Clipping is silent: the fill still reports success.
        EXPECT_EQ(fillRect(surface.get(), c.x, c.y, c.w, c.h, kRed), 0) << c.name;
        // The expected list is compared unsorted here, so it must already be in row-major order,
        // as rectPoints delivers it.
        EXPECT_EQ(pixelsOf(surface.get(), kRed), c.pixels) << c.name;
    }
}

TEST_F(DrawTest, PixelOutsideTheSurfaceIsDropped) {
    // The first four points lie one step beyond each edge. The column needs a check of its own: in
    // a surface without row padding, (8, 0) would otherwise address the pixel (0, 1).
    const std::vector<Point> outside = {{-1, 0}, {0, -1}, {8, 0}, {0, 8}, {8, 8}, {-5, -5}};
    SurfaceHolder surface(blank(8, 8));
    for (const Point& p : outside) {
        plotPixel(surface.get(), p.first, p.second, kWhite);
    }
    EXPECT_TRUE(pixelsOf(surface.get(), kWhite).empty());
}

TEST_F(DrawTest, LineIsClippedToTheSurface) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<Point> pixels;
    };
    // Only the part inside the surface is drawn, and clipping must not shift it. The line from
    // (-4, -4) to (1, 1) loses its first four points and keeps (0, 0) and (1, 1). These lists are
    // not sorted before the comparison, so write them in row-major order.
    const std::vector<Case> cases = {
        {"across the surface", -3, 2, 10, 2, rectPoints(0, 2, 8, 1)},
        {"into the corner", -4, -4, 1, 1, {{0, 0}, {1, 1}}},
        {"wholly below", 0, 9, 7, 12, {}},
        {"wholly left", -9, 0, -1, 7, {}},
    };
    for (const Case& c : cases) {
        SurfaceHolder surface(blank(8, 8));
        drawLine(surface.get(), c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(pixelsOf(surface.get(), kWhite), c.pixels) << c.name;
    }
}

TEST_F(DrawTest, BlitCopiesTheWholeBitmapClipped) {
    struct Case {
        const char* name;
        int x, y;
        std::vector<Point> pixels;
    };
    // The bitmap is 4 x 3. At (-3, -2) only its last column and last row reach the surface, which
    // is the single pixel (0, 0). At (-4, 0) its right edge ends exactly at column 0, exclusive,
    // so nothing is left. A blit that draws nothing still returns 0.
    const std::vector<Case> cases = {
        {"inside", 1, 2, rectPoints(1, 2, 4, 3)},
        {"over the bottom right corner", 6, 6, rectPoints(6, 6, 2, 2)},
        {"over the top left corner", -3, -2, rectPoints(0, 0, 1, 1)},
        {"wholly outside", 100, 100, {}},
        {"wholly left", -4, 0, {}},
    };
    SurfaceHolder bitmap(makeSurface(4, 3));
    SDL_FillRect(bitmap.get(), nullptr, mapped(bitmap.get(), kGreen));
    for (const Case& c : cases) {
        SurfaceHolder target(blank(8, 8));
        EXPECT_EQ(blit(bitmap.get(), target.get(), c.x, c.y), 0) << c.name;
        EXPECT_EQ(pixelsOf(target.get(), kGreen), c.pixels) << c.name;
    }
}

TEST_F(DrawTest, BlitLeavesTargetPixelsUnderTheColourKey) {
    // A bitmap row of key, red, key, blue over a green target.
    SurfaceHolder bitmap(makeSurface(4, 1));
    SDL_FillRect(bitmap.get(), nullptr, mapped(bitmap.get(), kWhite));
    plotPixel(bitmap.get(), 1, 0, kRed);
    plotPixel(bitmap.get(), 3, 0, kBlue);
    // The key is a pixel value in the bitmap's own format, not a Colour, so it has to be mapped
    // through the bitmap.
    SDL_SetColorKey(bitmap.get(), SDL_SRCCOLORKEY, mapped(bitmap.get(), kWhite));
    SurfaceHolder target(makeSurface(4, 1));
    SDL_FillRect(target.get(), nullptr, mapped(target.get(), kGreen));

    blit(bitmap.get(), target.get(), 0, 0);

    // Columns 0 and 2 hold the key and must keep the green of the target; columns 1 and 3 must be
    // overwritten.
    EXPECT_EQ(pixelAt(target.get(), 0, 0), mapped(target.get(), kGreen));
    EXPECT_EQ(pixelAt(target.get(), 1, 0), mapped(target.get(), kRed));
    EXPECT_EQ(pixelAt(target.get(), 2, 0), mapped(target.get(), kGreen));
    EXPECT_EQ(pixelAt(target.get(), 3, 0), mapped(target.get(), kBlue));
}

TEST_F(DrawTest, UnusedColourByteHasNoEffect) {
    // The two colours differ only in the fourth byte. If that byte reached the pixel value, the
    // surfaces would differ in memory.
    const Colour plain{10, 200, 30, 0};
    const Colour marked{10, 200, 30, 0xA5};
    SurfaceHolder bitmap(makeSurface(2, 2));
    SDL_FillRect(bitmap.get(), nullptr, mapped(bitmap.get(), kRed));
    // The first line is longer along x (11 by 5) and the second longer along y (2 by 11), so lines
    // stepping along either axis are compared.
    const auto drawAllPrimitives = [&](SDL_Surface* surface, Colour colour) {
        fillRect(surface, 1, 1, 5, 3, colour);
        plotPixel(surface, 9, 9, colour);
        drawLine(surface, 0, 11, 11, 6, colour);
        drawLine(surface, 10, 0, 8, 11, colour);
    };
    SurfaceHolder first(blank(12, 12));
    SurfaceHolder second(blank(12, 12));
    drawAllPrimitives(first.get(), plain);
    drawAllPrimitives(second.get(), marked);
    // The comparison below runs over whole rows, pitch times 12 bytes, so both surfaces need the
    // same row length.
    ASSERT_EQ(first.get()->pitch, second.get()->pitch);
    EXPECT_EQ(std::memcmp(first.get()->pixels, second.get()->pixels,
                          static_cast<size_t>(first.get()->pitch) * 12),
              0);
    // Two surfaces that both stayed black would also compare equal; this makes sure something was
    // drawn.
    EXPECT_FALSE(pixelsOf(first.get(), plain).empty());
}

TEST_F(DrawTest, ColourIsMappedToTheTargetFormat) {
    // The same colour on a surface with the channels in another order.
    SurfaceHolder swapped(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0));
    // Red sits in the lowest byte of this format, so 0x11, 0x22, 0x33 must become 0x00332211. A
    // fixed packing with red on top would give 0x00112233. The fill and the single pixel are
    // checked separately.
    fillRect(swapped.get(), 0, 0, 1, 1, Colour{0x11, 0x22, 0x33, 0});
    plotPixel(swapped.get(), 1, 0, Colour{0x44, 0x55, 0x66, 0});
    EXPECT_EQ(pixelAt(swapped.get(), 0, 0), 0x00332211u);
    EXPECT_EQ(pixelAt(swapped.get(), 1, 0), 0x00665544u);
}

// Nothing anywhere: a null target must not fall back on the screen, the one other surface
// there is, nor a null bitmap draw on its target.
TEST_F(DrawTest, NullSurfaceOrBitmapDrawsNothing) {
    // The screen surface belongs to SDL and must not be freed here, so it gets no SurfaceHolder. A
    // depth of 0 asks for the display's own depth, which is why the depth is asserted before
    // pixels are read.
    SDL_Surface* screen = SDL_SetVideoMode(4, 4, 0, SDL_ANYFORMAT);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    ASSERT_EQ(screen->format->BitsPerPixel, 32);
    SDL_FillRect(screen, nullptr, mapped(screen, kBlack));
    SurfaceHolder surface(blank(4, 4));
    SurfaceHolder bitmap(makeSurface(2, 2));
    SDL_FillRect(bitmap.get(), nullptr, mapped(bitmap.get(), kWhite));

    // Failure is reported differently: fillRect promises only a nonzero result, blit a negative
    // one, and the pixel and line calls report nothing. The second line is a single point, a
    // length of zero.
    EXPECT_NE(fillRect(nullptr, 0, 0, 4, 4, kWhite), 0);
    plotPixel(nullptr, 1, 1, kWhite);
    drawLine(nullptr, 0, 0, 3, 3, kWhite);
    drawLine(nullptr, 2, 2, 2, 2, kWhite);
    EXPECT_LT(blit(nullptr, surface.get(), 0, 0), 0);
    EXPECT_LT(blit(bitmap.get(), nullptr, 0, 0), 0);
    EXPECT_LT(blit(nullptr, nullptr, 0, 0), 0);

    EXPECT_TRUE(pixelsOf(surface.get(), kWhite).empty()) << "a null bitmap drew";
    EXPECT_TRUE(pixelsOf(screen, kWhite).empty()) << "a null target drew on the screen";
}

}  // namespace
