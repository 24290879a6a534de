// The run folder's assets load as the programs load them, at the sizes the layout needs.
#include "colour_equality.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the bitmaps and the font of the folder PATHDEMO_ASSET_DIR by direct calls to SDL and
// SDL_ttf. One test walks a table of bitmaps, comparing size and alpha mask and counting white
// pixels; the other measures a button label against the 128 x 64 of the button bitmaps.
std::string assetPath(const char* name) {
    return std::string(PATHDEMO_ASSET_DIR) + "/" + name;
}

// White counts because the demo makes it the colour key of its cell bitmaps: a white pixel is not
// drawn.
bool isWhite(SDL_Surface* surface, int x, int y) {
    return colourAt(surface, x, y) == kWhite;
}

struct BitmapCase {
    const char* name;
    int width;
    int height;
    bool mostlyWhite;  // the overlay lets the cell's shade show through
};

TEST(AssetFiles, BitmapsLoadAtTheirLayoutSizesWithoutAlpha) {
    const std::vector<BitmapCase> cases = {
        {"gbup.bmp", 128, 64, false},   {"gbdown.bmp", 128, 64, false},
        {"boxblack.bmp", 24, 24, true}, {"boxgreen.bmp", 24, 24, true},
        {"boxblue.bmp", 24, 24, true},  {"boxwall.bmp", 24, 24, false},
        {"start.bmp", 24, 24, false},   {"goal.bmp", 24, 24, false},
    };
    for (const BitmapCase& c : cases) {
        SDL_Surface* bitmap = SDL_LoadBMP(assetPath(c.name).c_str());
        // Ends the test on a failed load, since the lines below dereference the bitmap.
        ASSERT_NE(bitmap, nullptr) << c.name << ": " << SDL_GetError();
        EXPECT_EQ(bitmap->w, c.width) << c.name;
        EXPECT_EQ(bitmap->h, c.height) << c.name;
        EXPECT_EQ(bitmap->format->Amask, 0u) << c.name << " must have no alpha channel";
        int white = 0;
        for (int y = 0; y < bitmap->h; ++y) {
            for (int x = 0; x < bitmap->w; ++x) {
                white += isWhite(bitmap, x, y) ? 1 : 0;
            }
        }
        const int total = bitmap->w * bitmap->h;
        if (c.mostlyWhite) {
            // Doubling avoids a rounded half: of 24 x 24 = 576 pixels at least 289 must be white.
            EXPECT_GT(white * 2, total) << c.name << " must leave most of the cell's shade visible";
            EXPECT_TRUE(isWhite(bitmap, 12, 12)) << c.name << " must keep its centre clear";
        }
        if (std::string(c.name) == "boxwall.bmp") {
            EXPECT_EQ(white, 0) << "a wall covers its cell";
        }
        SDL_FreeSurface(bitmap);
    }
}

TEST(AssetFiles, TheFontOpensAtTheLabelSize) {
    // SDL_ttf opens no font before TTF_Init has succeeded.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(assetPath("arial.ttf").c_str(), 18);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int w = 0;
    int h = 0;
    EXPECT_EQ(TTF_SizeText(font, "Slower", &w, &h), 0);
    EXPECT_LT(w, 128) << "the widest label fits its button";
    EXPECT_LT(h, 64);
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
