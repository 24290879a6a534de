// Shared fixture and pixel helpers of the widget toolkit tests: SDL and SDL_ttf started per
// test, 32-bit in-memory surfaces, pixel read-back and small BMP files in a scratch folder.
#pragma once

#include "colour.h"
#include "colour_equality.h"
#include "scratch_dir.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace widget_test {

// The system's Liberation Sans Regular that our own font asset is copied from.
constexpr const char* kFontPath = PATHDEMO_FONT_FILE;

using Point = std::pair<int, int>;

// XRGB8888, the format the dummy video driver gives the window.
inline SDL_Surface* makeSurface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

inline Uint32 mapped(SDL_Surface* surface, Colour colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

// Every pixel of a 32-bit surface that holds exactly the given colour, in row-major order.
inline std::vector<Point> pixelsOf(SDL_Surface* surface, Colour colour) {
    std::vector<Point> found;
    const Uint32 value = mapped(surface, colour);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixelAt(surface, x, y) == value) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

inline std::vector<Point> sortedRowMajor(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return points;
}

inline std::vector<Point> rectPoints(int x, int y, int w, int h) {
    std::vector<Point> points;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            points.emplace_back(column, row);
        }
    }
    return points;
}

inline std::string describe(const std::vector<Point>& points) {
    std::string text;
    for (const Point& p : points) {
        text += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    }
    return text;
}

// SDL video and SDL_ttf for the length of one test, and a scratch folder removed at the end.
class SdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }

    void TearDown() override {
        TTF_Quit();
        SDL_Quit();
    }

    // A path in the test's own scratch folder.
    std::string scratchPath(const std::string& name) const { return folder_.file(name); }

    // A 24-bit Windows BMP of one colour, as the asset generator writes them.
    std::string writeBmp(const std::string& name, int w, int h, Colour colour) {
        SDL_Surface* picture =
            SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        SDL_FillRect(picture, nullptr, mapped(picture, colour));
        const std::string path = scratchPath(name);
        EXPECT_EQ(SDL_SaveBMP(picture, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(picture);
        return path;
    }

    // A path in the scratch folder where nothing is ever written.
    std::string missingPath(const std::string& name) const {
        return folder_.file("missing_" + name);
    }

private:
    test_support::ScratchDir folder_{test_support::ScratchDir::Enter::No, "widgets"};
};

// Owns a surface for the length of a test.
class SurfaceHolder {
public:
    explicit SurfaceHolder(SDL_Surface* surface) : surface_(surface) {}
    ~SurfaceHolder() { SDL_FreeSurface(surface_); }
    SurfaceHolder(const SurfaceHolder&) = delete;
    SurfaceHolder& operator=(const SurfaceHolder&) = delete;
    SDL_Surface* get() const { return surface_; }

private:
    SDL_Surface* surface_;
};

}  // namespace widget_test
