// Shared helpers of the demo shell's tests: distinct asset bitmaps in a scratch working
// directory, pixel read-back, and the reset of the program-wide state.
#pragma once

#include "app_state.h"
#include "colour.h"
#include "colour_equality.h"
#include "demo_grid.h"
#include "file_bytes.h"
#include "scratch_dir.h"
#include "step_log.h"
#include "surface_pixels.h"
#include "tick_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <string>
#include <vector>

namespace demo_test {

// Each cell bitmap is one colour of its own with a white (keyed) 8 x 8 block in its top left
// corner, so a pixel of the block shows what lies under the bitmap and a pixel elsewhere tells
// which bitmap was drawn.
constexpr Colour kWalkableColour{200, 100, 0, 0};
constexpr Colour kOpenColour{0, 200, 0, 0};
constexpr Colour kClosedColour{0, 0, 200, 0};
constexpr Colour kWallColour{100, 50, 0, 0};
constexpr Colour kStartColour{200, 0, 200, 0};
constexpr Colour kGoalColour{0, 200, 200, 0};
constexpr Colour kButtonUpColour{50, 100, 150, 0};
constexpr Colour kButtonDownColour{150, 100, 50, 0};
constexpr int kKeyedBlock = 8;

// Offsets inside a cell: one in the keyed block, one on the bitmap's own colour away from the
// centre lines.
constexpr int kUnderOffset = 2;
constexpr int kBitmapOffset = 20;

struct AssetFile {
    const char* name;
    int width;
    int height;
    Colour colour;
    bool keyedBlock;
};

constexpr AssetFile kBitmapFiles[] = {
    {"gbup.bmp", 128, 64, kButtonUpColour, false},
    {"gbdown.bmp", 128, 64, kButtonDownColour, false},
    {"boxblack.bmp", 24, 24, kWalkableColour, true},
    {"boxgreen.bmp", 24, 24, kOpenColour, true},
    {"boxblue.bmp", 24, 24, kClosedColour, true},
    {"boxwall.bmp", 24, 24, kWallColour, true},
    {"start.bmp", 24, 24, kStartColour, true},
    {"goal.bmp", 24, 24, kGoalColour, true},
};

inline Colour grey(int g) {
    const auto v = static_cast<std::uint8_t>(g);
    return Colour{v, v, v, 0};
}

// A 24-bit surface of one colour, optionally with the white block; the caller frees it.
inline SDL_Surface* makeBitmap(int width, int height, Colour colour, bool keyedBlock) {
    SDL_Surface* bitmap = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x00FF0000,
                                               0x0000FF00, 0x000000FF, 0);
    SDL_FillRect(bitmap, nullptr, SDL_MapRGB(bitmap->format, colour.r, colour.g, colour.b));
    if (keyedBlock) {
        SDL_Rect block{0, 0, kKeyedBlock, kKeyedBlock};
        SDL_FillRect(bitmap, &block, SDL_MapRGB(bitmap->format, 255, 255, 255));
    }
    return bitmap;
}

// A scratch working directory holding the nine assets: the bitmaps above and a copy of the
// font. The test's own directory comes back when it ends.
class AssetDirectory {
public:
    AssetDirectory() {
        for (const AssetFile& file : kBitmapFiles) {
            writeBitmap(file);
        }
        copyFont();
    }

    AssetDirectory(const AssetDirectory&) = delete;
    AssetDirectory& operator=(const AssetDirectory&) = delete;

    static void writeBitmap(const AssetFile& file) {
        SDL_Surface* bitmap = makeBitmap(file.width, file.height, file.colour, file.keyedBlock);
        EXPECT_EQ(SDL_SaveBMP(bitmap, file.name), 0) << SDL_GetError();
        SDL_FreeSurface(bitmap);
    }

    static void copyFont() {
        const std::vector<std::uint8_t> font = test_support::readFileBytes(PATHDEMO_TEST_FONT_FILE);
        ASSERT_FALSE(font.empty()) << PATHDEMO_TEST_FONT_FILE;
        ASSERT_TRUE(test_support::writeFileBytes("arial.ttf", font));
    }

    // Cuts a file down to its first length bytes.
    static void truncateFile(const char* name, long length) {
        ASSERT_EQ(truncate(name, length), 0) << name;
    }

private:
    test_support::ScratchDir folder_{test_support::ScratchDir::Enter::Yes, "demo_assets"};
};

inline void drainStepLog() {
    while (stepLog.count != 0) {
        stepLog.popFront();
    }
}

// Everything program-wide back to what a fresh program has after start-up's resets.
inline void resetProgramState() {
    demo::resetAppState();
    drainStepLog();
    resetTerrain();
    resetSearchState(demoGrid);
    tickSource = SDL_GetTicks;
}

}  // namespace demo_test
