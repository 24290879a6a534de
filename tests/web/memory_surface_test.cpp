// The browser build's memory surfaces against the desktop's SDL: the same fills, keyed blits,
// colour mapping and BMP reading must give the same pictures, since the page's picture is
// meant to be the window's pixel for pixel.
#include "memory_surface.h"
#include "bmp_reader.h"

#include "file_bytes.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// A 32-bit pixel is laid out as 0x00RRGGBB with the top byte unused, so the fill value 0x123456 is
// red 0x12, green 0x34 and blue 0x56.
constexpr Uint32 kRed = 0x00FF0000u;
constexpr Uint32 kGreen = 0x0000FF00u;
constexpr Uint32 kBlue = 0x000000FFu;

// One surface made by SDL and its twin made by the browser build, with the same content.
struct SurfacePair {
    SDL_Surface* sdl;
    SDL_Surface* web;
    // The pair owns both surfaces, and each goes back to the library that made it.
    ~SurfacePair() {
        SDL_FreeSurface(sdl);
        web::freeSurface(web);
    }
};

// SDL's video is started and stopped around each test. The pairs are local to the test body, so
// they are freed before TearDown calls SDL_Quit. If SDL_Init fails, the ASSERT in SetUp keeps the
// body from running.
class MemorySurface : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

// An 8-bit surface holds palette indexes, so its colour masks are 0. The alpha mask is 0 at every
// depth, which leaves transparency to the colour key alone.
SurfacePair makePair(int w, int h, int bits) {
    const Uint32 r = bits == 8 ? 0 : kRed;
    const Uint32 g = bits == 8 ? 0 : kGreen;
    const Uint32 b = bits == 8 ? 0 : kBlue;
    SurfacePair pair{SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, r, g, b, 0),
                     web::createSurface(w, h, bits, r, g, b)};
    EXPECT_NE(pair.sdl, nullptr) << SDL_GetError();
    EXPECT_NE(pair.web, nullptr) << SDL_GetError();
    return pair;
}

// Pseudo-random bytes, with a run of zero pixels (the key of the keyed cases) in every row.
void fillPattern(const SurfacePair& pair, std::uint32_t seed) {
    // The seed is a copy that advances once per byte, zeroed or not, so a given seed and size give
    // the same bytes in every run. Unsigned arithmetic wraps, as this generator needs.
    for (int y = 0; y < pair.sdl->h; ++y) {
        for (int x = 0; x < pair.sdl->w * pair.sdl->format->BytesPerPixel; ++x) {
            seed = seed * 1103515245u + 12345u;
            // x counts bytes, so dividing by the pixel's size zeroes whole pixels: 0, 1, 7, 8, 14
            // and so on. In a 24-bit row, bytes 0 to 5 are the first two pixels.
            const int pixel = x / pair.sdl->format->BytesPerPixel;
            const Uint8 value = pixel % 7 < 2 ? 0 : static_cast<Uint8>(seed >> 16);
            // Each surface is addressed with its own pitch, because the two libraries need not pad
            // their rows alike.
            static_cast<Uint8*>(pair.sdl->pixels)[y * pair.sdl->pitch + x] = value;
            static_cast<Uint8*>(pair.web->pixels)[y * pair.web->pitch + x] = value;
        }
    }
}

// For 8-bit pairs only, as a packed SDL surface has no palette. All 256 entries are written to
// both surfaces.
void setPalette(const SurfacePair& pair) {
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        // Repeated entries, so that the nearest match must take the first of equals.
        colours[i] = SDL_Color{static_cast<Uint8>((i * 37) % 200), static_cast<Uint8>(i % 50 * 5),
                               static_cast<Uint8>(255 - i / 2), 0};
    }
    SDL_SetColors(pair.sdl, colours, 0, 256);
    std::memcpy(pair.web->format->palette->colors, colours, sizeof colours);
}

// The same picture: every pixel of the same colour. The unused byte of a 32-bit pixel is left
// out, since nothing shows it.
void expectSamePicture(const SurfacePair& pair, const std::string& what) {
    // Colours are compared, not raw pixels, each side read by its own reader. The ASSERT leaves
    // this function at the first difference, so a wrong 64 by 48 picture gives one message and not
    // up to 3072; the calling test goes on.
    for (int y = 0; y < pair.sdl->h; ++y) {
        for (int x = 0; x < pair.sdl->w; ++x) {
            const Colour desktop = colourAt(pair.sdl, x, y);
            const Uint8 sdl[3] = {desktop.r, desktop.g, desktop.b};
            Uint8 web[3];
            web::readRgb(pair.web, x, y, web[0], web[1], web[2]);
            // The unary plus makes each Uint8 an int, so the message shows a number and not a
            // character.
            ASSERT_TRUE(std::memcmp(sdl, web, 3) == 0)
                << what << ": (" << x << ", " << y << ") is " << +web[0] << "," << +web[1] << ","
                << +web[2] << " and on the desktop " << +sdl[0] << "," << +sdl[1] << "," << +sdl[2];
        }
    }
}

// The clipped rectangle written back; only where something was left, since what SDL writes
// for a rectangle wholly outside differs between its versions and nothing reads it.
void expectSameRect(const SDL_Rect& sdl, const SDL_Rect& web, const std::string& what) {
    // A rectangle with either side 0 is empty. When SDL's is empty, the other has only to be empty
    // too, whatever its position.
    if (sdl.w == 0 || sdl.h == 0) {
        EXPECT_TRUE(web.w == 0 || web.h == 0) << what;
        return;
    }
    EXPECT_EQ(sdl.x, web.x) << what;
    EXPECT_EQ(sdl.y, web.y) << what;
    EXPECT_EQ(sdl.w, web.w) << what;
    EXPECT_EQ(sdl.h, web.h) << what;
}

// SDL 1.2's rectangle has signed 16-bit positions and unsigned 16-bit sizes: x and y may be
// negative, as in the placements off the top left, but w and h may not.
SDL_Rect rect(int x, int y, int w, int h) {
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w);
    r.h = static_cast<Uint16>(h);
    return r;
}

// The positions are chosen for a 64 by 48 target. A 24 by 20 source at (-9, -5) keeps 15 by 15
// pixels, and at (50, 40) it keeps 14 by 8. At x = -30 it ends at -6, and y = 60 is below the last
// row, so nothing is left.
struct Placement {
    const char* name;
    int x;
    int y;
};

// Inside, cut on every side, and wholly outside.
constexpr Placement kPlacements[] = {
    {"inside", 10, 7},
    {"over the top left", -9, -5},
    {"over the bottom right", 50, 40},
    {"left of the target", -30, 10},
    {"below the target", 5, 60},
};

}  // namespace

// Every source is tried at every placement with new surfaces, so no blit sees the result of
// another.
TEST_F(MemorySurface, BlitsGiveTheDesktopsPictureForEveryDepthKeyAndPlacement) {
    struct SourceCase {
        const char* name;
        int bits;
        bool keyed;
    };
    const SourceCase sources[] = {
        {"24-bit bitmap", 24, false},      {"24-bit bitmap keyed", 24, true},
        {"32-bit bitmap keyed", 32, true}, {"8-bit label keyed", 8, true},
        {"8-bit label", 8, false},
    };
    for (const SourceCase& source : sources) {
        for (const Placement& place : kPlacements) {
            const std::string what = std::string(source.name) + ", " + place.name;
            SurfacePair from = makePair(24, 20, source.bits);
            SurfacePair to = makePair(kWidth, kHeight, 32);
            // Different seeds keep source and target apart, so a pixel wrongly copied or skipped
            // can show. In the inside case, key pixel 0 lands on target column 10, and 10 % 7 = 3
            // lies outside the target's own zero run.
            fillPattern(from, 7);
            fillPattern(to, 11);
            if (source.bits == 8) {
                setPalette(from);
            }
            if (source.keyed) {
                // Zero is the key: a run of it lies in every row of the pattern.
                SDL_SetColorKey(from.sdl, SDL_SRCCOLORKEY, 0);
                // The key is set straight in the flag and format field that SDL 1.2 uses for it.
                // In an 8-bit source the key is index 0, not the colour black.
                from.web->flags |= SDL_SRCCOLORKEY;
                from.web->format->colorkey = 0;
            }
            SDL_Rect sourceRect = rect(0, 0, 24, 20);
            SDL_Rect sdlTarget = rect(place.x, place.y, 24, 20);
            // Both blits write the clipped rectangle back into their argument, so each needs its
            // own copy.
            SDL_Rect webTarget = sdlTarget;
            ASSERT_EQ(SDL_UpperBlit(from.sdl, &sourceRect, to.sdl, &sdlTarget), 0) << what;
            ASSERT_EQ(web::blit(from.web, &sourceRect, to.web, &webTarget), 0) << what;
            // The whole target is compared, so a pixel changed outside the clipped rectangle fails
            // as well. A blit wholly outside must still return 0 and leave the pattern as it was.
            expectSamePicture(to, what);
            expectSameRect(sdlTarget, webTarget, what);
        }
    }
}

TEST_F(MemorySurface, FillsGiveTheDesktopsPictureAndClippedRectangle) {
    for (const Placement& place : kPlacements) {
        SurfacePair target = makePair(kWidth, kHeight, 32);
        fillPattern(target, 3);
        // At 20 by 16 the area is cut to 11 by 11 at the top left and to 14 by 8 at the bottom
        // right.
        SDL_Rect sdlArea = rect(place.x, place.y, 20, 16);
        SDL_Rect webArea = sdlArea;
        ASSERT_EQ(SDL_FillRect(target.sdl, &sdlArea, 0x123456u), 0);
        ASSERT_EQ(web::fillRect(target.web, &webArea, 0x123456u), 0);
        expectSamePicture(target, place.name);
        expectSameRect(sdlArea, webArea, place.name);
    }
    SurfacePair whole = makePair(kWidth, kHeight, 32);
    // A null rectangle means the whole surface, so there is no clipped rectangle to compare
    // afterwards.
    SDL_FillRect(whole.sdl, nullptr, 0xABCDEFu);
    web::fillRect(whole.web, nullptr, 0xABCDEFu);
    expectSamePicture(whole, "the whole surface");
}

// Only the two surfaces' formats are used here, not their pixels. The steps of 17, 51 and 85
// divide 255 exactly, so both ends of each channel are tried: 16 * 6 * 4 = 384 colours.
TEST_F(MemorySurface, ColoursMapToTheDesktopsPixelValues) {
    SurfacePair indexed = makePair(4, 4, 8);
    setPalette(indexed);
    SurfacePair packed = makePair(4, 4, 32);
    for (int r = 0; r < 256; r += 17) {
        for (int g = 0; g < 256; g += 51) {
            for (int b = 0; b < 256; b += 85) {
                const auto red = static_cast<Uint8>(r);
                const auto green = static_cast<Uint8>(g);
                const auto blue = static_cast<Uint8>(b);
                // With a palette the result is an index, so picking another entry fails even if it
                // is just as near to the colour.
                EXPECT_EQ(SDL_MapRGB(indexed.sdl->format, red, green, blue),
                          web::mapRgb(indexed.web->format, red, green, blue))
                    << "palette, " << r << " " << g << " " << b;
                // With 32 bits the channels are packed by the masks: (17, 51, 85) gives 0x113355.
                EXPECT_EQ(SDL_MapRGB(packed.sdl->format, red, green, blue),
                          web::mapRgb(packed.web->format, red, green, blue))
                    << "32 bits, " << r << " " << g << " " << b;
            }
        }
    }
}

// The same file is read by two routes, SDL's loader from its path and the browser build's decoder
// from its bytes in memory.
TEST_F(MemorySurface, TheAssetsReadAsTheDesktopReadsThem) {
    for (const char* name : {"gbup.bmp", "gbdown.bmp", "boxblack.bmp", "boxgreen.bmp",
                             "boxblue.bmp", "boxwall.bmp", "start.bmp", "goal.bmp"}) {
        const std::string path = std::string(PATHDEMO_ASSET_DIR) + "/" + name;
        const std::vector<std::uint8_t> bytes = test_support::readFileBytes(path);
        SDL_Surface* desktop = SDL_LoadBMP(path.c_str());
        ASSERT_NE(desktop, nullptr) << name << ": " << SDL_GetError();
        SDL_Surface* ours = web::decodeBmp(bytes.data(), bytes.size());
        ASSERT_NE(ours, nullptr) << name << ": " << SDL_GetError();
        // The sizes must agree before the loop, which takes its bounds from ours and reads desktop
        // at the same positions.
        ASSERT_EQ(desktop->w, ours->w) << name;
        ASSERT_EQ(desktop->h, ours->h) << name;
        EXPECT_EQ(desktop->format->BitsPerPixel, ours->format->BitsPerPixel) << name;
        for (int y = 0; y < ours->h; ++y) {
            for (int x = 0; x < ours->w; ++x) {
                const Colour expected = colourAt(desktop, x, y);
                Uint8 r = 0, g = 0, b = 0;
                web::readRgb(ours, x, y, r, g, b);
                ASSERT_TRUE(expected.r == r && expected.g == g && expected.b == b)
                    << name << " at " << x << ", " << y;
            }
        }
        SDL_FreeSurface(desktop);
        web::freeSurface(ours);
    }
}

// Each case spoils one thing in a good file, so a refusal can be put down to that damage.
TEST_F(MemorySurface, ACutOrDamagedBmpGivesNoSurfaceAndReadsNothingOutside) {
    const std::vector<std::uint8_t> whole =
        test_support::readFileBytes(std::string(PATHDEMO_ASSET_DIR) + "/start.bmp");
    // Makes sure the file is longer than the header fields overwritten below, the last of which
    // ends at byte 34.
    ASSERT_GT(whole.size(), 100u);
    struct Damage {
        const char* name;
        std::size_t keep;    // bytes kept from the start of the file
        // These are positions in the BMP header: 10 is where the pixels start, 18 the width, 22
        // the height and 30 the compression. Width and height are signed, so 0xFFFFFFF0 is -16,
        // and 0x80000000 is a height whose sign cannot be turned in 32 bits.
        std::size_t offset;  // a 32-bit field overwritten, or 0 for none
        std::uint32_t value;
    };
    const Damage cases[] = {
        {"empty", 0, 0, 0},
        {"only the file header", 14, 0, 0},
        {"the pixels cut short", whole.size() - 1, 0, 0},
        {"pixels said to start past the end", whole.size(), 10, 0xFFFFFF00u},
        {"a huge width", whole.size(), 18, 0x7FFFFFFFu},
        {"a negative width", whole.size(), 18, 0xFFFFFFF0u},
        {"the most negative height", whole.size(), 22, 0x80000000u},
        {"compressed", whole.size(), 30, 1},
    };
    for (const Damage& damage : cases) {
        std::vector<std::uint8_t> bytes(whole.begin(),
                                        whole.begin() + static_cast<long>(damage.keep));
        // Offset 0 can stand for no change because no case overwrites the file's first bytes. The
        // cases that do overwrite a field keep the whole file, so the four bytes fit.
        if (damage.offset != 0) {
            std::memcpy(bytes.data() + damage.offset, &damage.value, 4);
        }
        // Exactly the damaged bytes, so that a read past them is caught.
        std::vector<std::uint8_t> exact(bytes);
        // The empty case passes a size of 0 with a pointer that may be null, so the decoder has to
        // check the size before it reads.
        EXPECT_EQ(web::decodeBmp(exact.data(), exact.size()), nullptr) << damage.name;
    }
}
