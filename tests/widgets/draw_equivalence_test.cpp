// The primitives against SDL itself: fills, pixels, lines, whole-surface fills and blits drawn
// by our own code must leave exactly the bytes that SDL_FillRect and SDL_UpperBlit leave, on
// 8-, 16-, 24- and 32-bit surfaces of random content, with random clip rectangles and
// coordinates far outside the surface (where SDL's 16-bit rectangles wrap). A bitmap
// converted to its target's format must draw what the original draws.
#include "draw.h"
#include "target_format.h"
#include "widget_test_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using widget_test::mapped;
using widget_test::SdlTest;
using widget_test::SurfaceHolder;

// The depth and channel masks that SDL_CreateRGBSurface takes. Masks of zero at 8 bits go with a
// palette, and a zero alpha mask means the format has no alpha channel.
struct Layout {
    const char* name;
    int bits;
    Uint32 r, g, b, a;
};

// The tests run over all of these, and the blit tests over all pairs. The 16-bit entries differ in
// the width of green and in the alpha bit, the wider ones in channel order and in where the unused
// byte lies.
const Layout kLayouts[] = {
    {"8-bit palette", 8, 0, 0, 0, 0},
    {"16-bit 565", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"16-bit 1555", 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {"16-bit X555", 16, 0x7C00, 0x03E0, 0x001F, 0},
    {"24-bit RGB", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"24-bit BGR", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"32-bit XRGB", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"32-bit ARGB", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {"32-bit XBGR", 32, 0x0000FF, 0x00FF00, 0xFF0000, 0},
    {"32-bit RGBX", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0},
};

// The tests share one pattern: make a random surface, give it a random clip, take a twin, draw on
// one with our code and on the other with SDL, then compare with sameBytes. The twin must come
// after the clip and before any drawing, or the two start out different.
class DrawEquivalence : public SdlTest {
protected:
    // The seed is fixed and each test gets a fresh fixture, so a failing round turns up again when
    // the same build is run, whichever other tests run with it.
    std::mt19937 random{2024u};

    // Gives 0 to n - 1, so n must be positive.
    int below(int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); }

    // A surface of the layout with random bytes everywhere, the palette random too.
    SDL_Surface* randomSurface(const Layout& layout, int w, int h) {
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, layout.bits, layout.r,
                                                    layout.g, layout.b, layout.a);
        if (surface->format->palette != nullptr) {
            std::vector<SDL_Color> colours(256);
            for (SDL_Color& c : colours) {
                c = SDL_Color{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                              static_cast<Uint8>(random()), 0};
            }
            SDL_SetColors(surface, colours.data(), 0, 256);
        }
        auto* bytes = static_cast<Uint8*>(surface->pixels);
        // Covers whole pitches, so the padding at the ends of the rows is random too.
        for (int i = 0; i < surface->pitch * h; ++i) {
            bytes[i] = static_cast<Uint8>(random());
        }
        return surface;
    }

    // A copy with the same bytes, format and clip rectangle.
    static SDL_Surface* twin(SDL_Surface* surface) {
        const SDL_PixelFormat& f = *surface->format;
        SDL_Surface* copy =
            SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, f.BitsPerPixel, f.Rmask,
                                 f.Gmask, f.Bmask, f.Amask);
        // The copy needs the same palette, or a colour could map to another index there than on
        // the original.
        if (f.palette != nullptr) {
            SDL_SetColors(copy, f.palette->colors, 0, f.palette->ncolors);
        }
        // One copy of all rows works because surfaces of equal width and format have the same
        // pitch. A colour key is not carried over; twins are made of blit targets, not of bitmaps.
        std::memcpy(
            copy->pixels, surface->pixels,
            static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
        SDL_SetClipRect(copy, &surface->clip_rect);
        return copy;
    }

    // A clip rectangle inside, across or outside the surface, or none.
    void randomClip(SDL_Surface* surface) {
        if (below(3) == 0) {
            SDL_SetClipRect(surface, nullptr);
            return;
        }
        // The origin runs from -4 to 3 past the size and the extent may be 0. SDL_SetClipRect cuts
        // the result to the surface, which can leave nothing to draw on.
        SDL_Rect clip{static_cast<Sint16>(below(surface->w + 8) - 4),
                      static_cast<Sint16>(below(surface->h + 8) - 4),
                      static_cast<Uint16>(below(surface->w + 4)),
                      static_cast<Uint16>(below(surface->h + 4))};
        SDL_SetClipRect(surface, &clip);
    }

    // Mostly near the surface, sometimes far out, or past the 16-bit range where SDL's
    // rectangles wrap back onto the surface.
    int coordinate(int size) {
        // Half the draws fall to the default, from -10 to size + 9. Case 1 adds a multiple of
        // 65536, so 65536 + 3 becomes 3 once cast to 16 bits. Case 2 sits just below 32767, where
        // adding a width leaves the signed 16-bit range.
        switch (below(6)) {
            case 0:
                return below(200000) - 100000;
            case 1:
                return 65536 * (below(5) - 2) + below(size + 10) - 5;
            case 2:
                return 32767 - below(size + 4);
            default:
                return below(size + 20) - 10;
        }
    }

    int extent(int size) {
        // Zero extents must draw nothing. 65536 + 3 narrows to an extent of 3, and 65536 itself to
        // 0.
        switch (below(8)) {
            case 0:
                return 0;
            case 1:
                return 65536 + below(size + 4);
            case 2:
                return below(70000);
            default:
                return below(size + 8);
        }
    }

    Colour randomColour() {
        return Colour{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                      static_cast<Uint8>(random()), static_cast<Uint8>(random())};
    }

    // Returns an empty string for equal surfaces and otherwise the place of the first difference,
    // so that comparing with "" prints that place on failure.
    static std::string sameBytes(SDL_Surface* expected, SDL_Surface* actual) {
        // Counts bytes and not pixels, three to a pixel at 24 bits, and leaves out the padding,
        // which is not part of the picture.
        const int rowBytes = expected->w * expected->format->BytesPerPixel;
        for (int y = 0; y < expected->h; ++y) {
            const auto* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
            const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
            for (int i = 0; i < rowBytes; ++i) {
                if (e[i] != a[i]) {
                    return "first difference at byte " + std::to_string(i) + " of row " +
                           std::to_string(y);
                }
            }
        }
        return "";
    }

    // Makes the casts that put int coordinates into an SDL_Rect. An x of 40000 turns into -25536
    // and a width of 70000 into 4464, and our code has to arrive at the same rectangle from the
    // full ints.
    static SDL_Rect narrowed(int x, int y, int w, int h) {
        return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                        static_cast<Uint16>(h)};
    }
};

// The line as it was drawn through SDL: one SDL_FillRect of 1 x 1 per pixel.
void lineThroughSdl(SDL_Surface* surface, int x1, int y1, int x2, int y2, Uint32 pixel) {
    // Each pixel is narrowed and clipped on its own, so a line that runs far out can wrap back
    // onto the surface pixel by pixel.
    auto plot = [&](int x, int y) {
        SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
        SDL_FillRect(surface, &r, pixel);
    };
    int dx = x2 - x1;
    int dy = y2 - y1;
    // Steps along the longer axis, so no gaps appear. Equal lengths go to the branch along y.
    if (std::abs(dx) > std::abs(dy)) {
        // Drawing starts at the smaller x whichever end was given first. From (5, 1) to (0, 3) it
        // starts at x = 0 with acc = 3 and a step of -0.4, so the first rows are 3, 2, 2 and 1.
        int x = dx < 0 ? x2 : x1;
        const int endX = dx < 0 ? x1 : x2;
        float acc = static_cast<float>(dx < 0 ? y2 : y1);
        if (dx < 0) {
            dx = -dx;
            dy = -dy;
        }
        const float step = static_cast<float>(dy) / static_cast<float>(dx);
        for (; x <= endX; ++x) {
            // The cast truncates towards zero, so an acc of 2.6 plots row 2 and one of -0.5 plots
            // row 0.
            plot(x, static_cast<int>(acc));
            // The rounding error of the float sum adds up along the line and can decide a pixel.
            // Computing the start plus a multiple of the step would not always give the same line.
            acc = acc + step;
        }
    } else {
        int y = dy < 0 ? y2 : y1;
        const int endY = dy < 0 ? y1 : y2;
        float acc = static_cast<float>(dy < 0 ? x2 : x1);
        if (dy < 0) {
            dx = -dx;
            dy = -dy;
        }
        // Here dy is 0 only when dx is 0 too, a line of a single point. The zero step avoids
        // dividing 0 by 0, and the loop plots that point once.
        const float step = dy != 0 ? static_cast<float>(dx) / static_cast<float>(dy) : 0.0f;
        for (; y <= endY; ++y) {
            plot(static_cast<int>(acc), y);
            acc = acc + step;
        }
    }
}

TEST_F(DrawEquivalence, FillRectWritesWhatSdlFillRectWrites) {
    for (const Layout& layout : kLayouts) {
        for (int round = 0; round < 400; ++round) {
            SurfaceHolder ours(randomSurface(layout, 1 + below(40), 1 + below(40)));
            randomClip(ours.get());
            SurfaceHolder sdl(twin(ours.get()));
            const int x = coordinate(ours.get()->w);
            const int y = coordinate(ours.get()->h);
            const int w = extent(ours.get()->w);
            const int h = extent(ours.get()->h);
            const Colour colour = randomColour();
            // Only SDL gets the narrowed rectangle; fillRect receives the full ints and has to
            // wrap them itself. The return values must agree as well.
            SDL_Rect rect = narrowed(x, y, w, h);
            const int expected = SDL_FillRect(sdl.get(), &rect, mapped(sdl.get(), colour));
            EXPECT_EQ(fillRect(ours.get(), x, y, w, h, colour), expected);
            ASSERT_EQ(sameBytes(sdl.get(), ours.get()), "")
                << layout.name << ", round " << round << ": " << x << "," << y << " " << w << "x"
                << h;
        }
    }
}

TEST_F(DrawEquivalence, WholeSurfaceFillWritesWhatSdlFillRectWithoutARectangleWrites) {
    for (const Layout& layout : kLayouts) {
        for (int round = 0; round < 40; ++round) {
            SurfaceHolder ours(randomSurface(layout, 1 + below(40), 1 + below(40)));
            randomClip(ours.get());
            SurfaceHolder sdl(twin(ours.get()));
            const Colour colour = randomColour();
            // Given no rectangle, SDL fills the clip rectangle, so the fill of a whole surface
            // still has to respect the clip.
            const int expected = SDL_FillRect(sdl.get(), nullptr, mapped(sdl.get(), colour));
            EXPECT_EQ(widgets::fillSurface(ours.get(), colour), expected);
            ASSERT_EQ(sameBytes(sdl.get(), ours.get()), "") << layout.name << ", round " << round;
        }
    }
}

TEST_F(DrawEquivalence, PixelsAndLinesWriteWhatOneSdlFillPerPixelWrites) {
    for (const Layout& layout : kLayouts) {
        for (int round = 0; round < 300; ++round) {
            SurfaceHolder ours(randomSurface(layout, 1 + below(32), 1 + below(32)));
            randomClip(ours.get());
            SurfaceHolder sdl(twin(ours.get()));
            const Colour colour = randomColour();
            const Uint32 pixel = mapped(sdl.get(), colour);
            // Lines short enough to stay quick, starting anywhere the coordinates reach.
            const int x1 = coordinate(ours.get()->w);
            const int y1 = coordinate(ours.get()->h);
            // The end lies at most 60 pixels from the start on each axis. Even rounds plot only
            // the starting pixel, odd ones draw the line.
            const int x2 = x1 + below(121) - 60;
            const int y2 = y1 + below(121) - 60;
            if (round % 2 == 0) {
                SDL_Rect r = narrowed(x1, y1, 1, 1);
                SDL_FillRect(sdl.get(), &r, pixel);
                plotPixel(ours.get(), x1, y1, colour);
            } else {
                lineThroughSdl(sdl.get(), x1, y1, x2, y2, pixel);
                drawLine(ours.get(), x1, y1, x2, y2, colour);
            }
            ASSERT_EQ(sameBytes(sdl.get(), ours.get()), "")
                << layout.name << ", round " << round << ": (" << x1 << "," << y1 << ")-(" << x2
                << "," << y2 << ")";
        }
    }
}

// A pen's lines, drawn under one lock with the colour mapped once, each as drawLine draws it.
TEST_F(DrawEquivalence, APensLinesWriteWhatOneSdlFillPerPixelWritesForEachLine) {
    for (const Layout& layout : kLayouts) {
        for (int round = 0; round < 60; ++round) {
            SurfaceHolder ours(randomSurface(layout, 1 + below(32), 1 + below(32)));
            randomClip(ours.get());
            SurfaceHolder sdl(twin(ours.get()));
            const Colour colour = randomColour();
            const Uint32 pixel = mapped(sdl.get(), colour);
            // Declared after the surface, so it is destroyed first, while the surface still
            // exists.
            widgets::LinePen pen(ours.get(), colour);
            // The count is drawn once, giving 1 to 12 lines. The comparison comes while the pen is
            // still alive, so the pixels must be in the surface by then and not wait for its
            // destructor.
            for (int line = below(12); line >= 0; --line) {
                const int x1 = coordinate(ours.get()->w);
                const int y1 = coordinate(ours.get()->h);
                const int x2 = x1 + below(61) - 30;
                const int y2 = y1 + below(61) - 30;
                lineThroughSdl(sdl.get(), x1, y1, x2, y2, pixel);
                pen.line(x1, y1, x2, y2);
            }
            ASSERT_EQ(sameBytes(sdl.get(), ours.get()), "") << layout.name << ", round " << round;
        }
    }
}

TEST_F(DrawEquivalence, BlitWritesWhatSdlUpperBlitWritesForEveryPairOfFormats) {
    for (const Layout& from : kLayouts) {
        for (const Layout& to : kLayouts) {
            for (int round = 0; round < 40; ++round) {
                SurfaceHolder bitmap(randomSurface(from, 1 + below(30), 1 + below(30)));
                // Two rounds in three use a key; the rest copy every pixel.
                if (below(3) != 0) {
                    // A key that some pixels hold: the value of a random pixel.
                    Uint32 key = 0;
                    // Takes the first pixel of a random row. Copying only its bytes into a zeroed
                    // key gives the pixel's value on a little-endian machine, at any depth.
                    std::memcpy(&key,
                                static_cast<const Uint8*>(bitmap.get()->pixels) +
                                    below(bitmap.get()->h) * bitmap.get()->pitch,
                                bitmap.get()->format->BytesPerPixel);
                    SDL_SetColorKey(bitmap.get(), SDL_SRCCOLORKEY, key);
                }
                SurfaceHolder ours(randomSurface(to, 1 + below(40), 1 + below(40)));
                randomClip(ours.get());
                SurfaceHolder sdl(twin(ours.get()));
                const int x = coordinate(ours.get()->w);
                const int y = coordinate(ours.get()->h);
                SDL_Rect source = narrowed(0, 0, bitmap.get()->w, bitmap.get()->h);
                SDL_Rect at = narrowed(x, y, bitmap.get()->w, bitmap.get()->h);
                // SDL uses only the position of the target rectangle and takes the size from the
                // source. It may write the clipped result back into it, so the rectangle is made
                // anew for each blit.
                const int expected = SDL_UpperBlit(bitmap.get(), &source, sdl.get(), &at);
                EXPECT_EQ(blit(bitmap.get(), ours.get(), x, y), expected);
                ASSERT_EQ(sameBytes(sdl.get(), ours.get()), "")
                    << from.name << " onto " << to.name << ", round " << round << ": at " << x
                    << "," << y;
            }
        }
    }
}

TEST_F(DrawEquivalence, AConvertedBitmapDrawsWhatTheOriginalDraws) {
    // Counts the copies that were made, because pairs for which copyInFormatOf returns null are
    // skipped. The check at the end stops the test from passing when all were skipped.
    int converted = 0;
    for (const Layout& from : kLayouts) {
        for (const Layout& to : kLayouts) {
            for (int round = 0; round < 12; ++round) {
                SurfaceHolder original(randomSurface(from, 1 + below(24), 1 + below(24)));
                // White keys the cell bitmaps; most rounds hold some white pixels.
                if (round % 3 != 2) {
                    SDL_FillRect(original.get(), nullptr, mapped(original.get(), kWhite));
                    for (int i = 0; i < 40; ++i) {
                        // The dots are placed for a bitmap of 24 by 24. On a smaller one SDL clips
                        // those that fall outside.
                        SDL_Rect dot = narrowed(below(24), below(24), 1 + below(4), 1);
                        SDL_FillRect(original.get(), &dot,
                                     static_cast<Uint32>(random()) & 0x00FFFFFF);
                    }
                    // The key is white as this format stores it, so the background left between
                    // the dots is transparent.
                    SDL_SetColorKey(original.get(), SDL_SRCCOLORKEY,
                                    mapped(original.get(), kWhite));
                }
                SurfaceHolder target(randomSurface(to, 40, 40));
                SurfaceHolder copy(widgets::copyInFormatOf(original.get(), target.get()));
                if (copy.get() == nullptr) {
                    continue;
                }
                ++converted;
                // The target keeps what earlier places drew, and a new twin is taken each time, so
                // both sides start equal again.
                for (int place = 0; place < 4; ++place) {
                    randomClip(target.get());
                    SurfaceHolder sdl(twin(target.get()));
                    // Runs from -20 to 39 on a target of 40 by 40, so a bitmap of up to 24 pixels
                    // can hang over any edge or miss the surface altogether.
                    const int x = below(60) - 20;
                    const int y = below(60) - 20;
                    SDL_Rect source = narrowed(0, 0, original.get()->w, original.get()->h);
                    SDL_Rect at = narrowed(x, y, 0, 0);
                    // SDL draws the original and our blit draws the converted copy, so a fault in
                    // either the conversion or the blit shows up here.
                    SDL_UpperBlit(original.get(), &source, sdl.get(), &at);
                    blit(copy.get(), target.get(), x, y);
                    ASSERT_EQ(sameBytes(sdl.get(), target.get()), "")
                        << from.name << " converted for " << to.name << ", round " << round;
                }
            }
        }
    }
    EXPECT_GT(converted, 0) << "no bitmap was ever converted";
}

TEST_F(DrawEquivalence, AKeyedCellBitmapIsReplacedByACopyInTheVideoSurfacesFormat) {
    const Layout cellBitmap{"24-bit BMP", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0};
    // A depth of 0 takes the display's own, so the expectations below read the format from the
    // surface. SDL owns this surface, which is why no SurfaceHolder frees it.
    SDL_Surface* video = SDL_SetVideoMode(64, 64, 0, SDL_ANYFORMAT);
    ASSERT_NE(video, nullptr) << SDL_GetError();
    SDL_Surface* bitmap = randomSurface(cellBitmap, 24, 24);
    SDL_SetColorKey(bitmap, SDL_SRCCOLORKEY, mapped(bitmap, kWhite));
    // Kept only to compare addresses, as the call below puts another surface into the variable.
    SDL_Surface* const original = bitmap;
    widgets::convertToFormatOf(bitmap, video);
    // Takes hold only after the conversion, so it frees the surface that the variable holds now.
    SurfaceHolder converted(bitmap);
    EXPECT_NE(bitmap, original);
    EXPECT_EQ(bitmap->format->BitsPerPixel, video->format->BitsPerPixel);
    EXPECT_NE(bitmap->flags & SDL_SRCCOLORKEY, 0u);
    // The key has to be mapped anew along with the pixels: white is 0xFFFFFF in the 24-bit bitmap
    // but would be 0xFFFF in a 565 format.
    EXPECT_EQ(bitmap->format->colorkey, mapped(bitmap, kWhite));
}

}  // namespace
