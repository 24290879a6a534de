// Text composed from the build-time glyphs, held byte for byte against the desktop's
// TTF_RenderText_Shaded: every character, every pair of printable characters, the explorer's
// own panel lines, numbers and the button labels.
#include "text_composer.h"

#include "ascii_setup.h"
#include "explorer_keys.h"
#include "panel_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that text laid out from glyphs made at build time comes out as SDL_ttf would draw it. The
// fixture keeps SDL_ttf running for its suite. forEachSize opens the real font at the point size
// of each glyph set and hands both to a callback, which passes strings to expectSameText for
// comparison of size and pixels. Those tests compare palette indices and not colours, so a
// separate test, which starts SDL_ttf itself, covers how an index becomes a colour.
class TextComposer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The composition of text matches the desktop's surface in size and in every visible byte.
    static void expectSameText(const web::GlyphSet& glyphs, TTF_Font* font,
                               const std::string& text) {
        // A shaded surface has 8 bits a pixel, each byte an index into a palette. The two colours
        // here only fill that palette, so the bytes compared below would be the same for other
        // colours.
        const SDL_Color white{255, 255, 255, 0};
        const SDL_Color black{0, 0, 0, 0};
        SDL_Surface* desktop = TTF_RenderText_Shaded(font, text.c_str(), white, black);
        ASSERT_NE(desktop, nullptr) << "'" << text << "': " << SDL_GetError();
        const web::TextSize size = web::measureText(glyphs, text.c_str());
        EXPECT_EQ(size.width, desktop->w) << "'" << text << "' at " << glyphs.pointSize;
        EXPECT_EQ(size.height, desktop->h) << "'" << text << "' at " << glyphs.pointSize;
        int desktopWidth = 0;
        int desktopHeight = 0;
        ASSERT_EQ(TTF_SizeText(font, text.c_str(), &desktopWidth, &desktopHeight), 0);
        EXPECT_EQ(size.width, desktopWidth) << "'" << text << "'";
        // The loops below walk the desktop's width and height, so pixels are compared only once
        // both sizes agree. A difference in size has already been reported above.
        if (size.width == desktop->w && size.height == desktop->h) {
            // The buffer takes the desktop's pitch, which can be wider than the text, so y * pitch
            // + x finds the same pixel in both. Padding bytes past the width are not compared. The
            // bytes start at 0, the background's index.
            std::vector<std::uint8_t> composed(static_cast<std::size_t>(desktop->pitch) *
                                               desktop->h);
            web::composeText(glyphs, text.c_str(), composed.data(), desktop->pitch, desktop->h);
            for (int y = 0; y < desktop->h; ++y) {
                const auto* row =
                    static_cast<const std::uint8_t*>(desktop->pixels) + y * desktop->pitch;
                for (int x = 0; x < desktop->w; ++x) {
                    const std::uint8_t mine =
                        composed[static_cast<std::size_t>(y) * desktop->pitch + x];
                    if (mine != row[x]) {
                        // The unary plus turns the byte into an int, which prints as a number and
                        // not as a character. Reporting stops at the first differing pixel, so one
                        // misplaced glyph does not flood the log.
                        ADD_FAILURE()
                            << "'" << text << "' at " << glyphs.pointSize << " points: pixel (" << x
                            << ", " << y << ") is " << +mine << ", the desktop's " << +row[x];
                        SDL_FreeSurface(desktop);
                        return;
                    }
                }
            }
        }
        SDL_FreeSurface(desktop);
    }

    // Each size the build made, with the font at that size.
    template <typename Check>
    static void forEachSize(Check check) {
        // Without this an empty table would let each test built on this loop pass with nothing
        // checked.
        ASSERT_GT(web::kGlyphSetCount, 0u);
        for (std::size_t i = 0; i < web::kGlyphSetCount; ++i) {
            const web::GlyphSet& glyphs = web::kGlyphSets[i];
            TTF_Font* font = TTF_OpenFont(PATHDEMO_FONT_FILE, glyphs.pointSize);
            ASSERT_NE(font, nullptr) << SDL_GetError();
            EXPECT_EQ(glyphs.lineSkip, TTF_FontLineSkip(font));
            EXPECT_EQ(glyphs.height, TTF_FontHeight(font));
            check(glyphs, font);
            TTF_CloseFont(font);
        }
    }
};

TEST_F(TextComposer, EveryCharacterAloneAndBetweenOthers) {
    forEachSize([](const web::GlyphSet& glyphs, TTF_Font* font) {
        std::string all;
        // Code 0 is left out because the text is passed as a C string, which it would end.
        for (int code = 1; code < web::kGlyphCodes; ++code) {
            const std::string one(1, static_cast<char>(code));
            expectSameText(glyphs, font, one);
            // The neighbours show whether the character's advance and overhang place the following
            // x where the desktop does.
            expectSameText(glyphs, font, "x" + one + "x");
            all += one;
        }
        expectSameText(glyphs, font, all);
    });
}

TEST_F(TextComposer, EveryPairOfPrintableCharactersWithItsKerning) {
    forEachSize([](const web::GlyphSet& glyphs, TTF_Font* font) {
        // Space to tilde is codes 32 to 126, so 95 characters and 9025 ordered pairs at each size.
        // Order matters, since kerning for AV need not equal that for VA.
        for (char left = ' '; left <= '~'; ++left) {
            for (char right = ' '; right <= '~'; ++right) {
                expectSameText(glyphs, font, std::string{left, right});
            }
        }
    });
}

TEST_F(TextComposer, ThePanelsLinesAtEveryStepOfEachKeyAndTheLabels) {
    std::vector<std::string> texts = {"Go!",
                                      "Slower",
                                      "Faster",
                                      "Clear",
                                      "Direction",
                                      "Distance",
                                      "A*",
                                      "Open",
                                      "Save",
                                      "Search Explorer",
                                      "0123456789",
                                      "-1.5e+38 3.4142141 1.000 (31,19) <- (30,18)",
                                      "jjj ,;' \"quoted\" AVAWAYATLTLY Te To Ty",
                                      "  leading"};
    const explorer::GridSetup setup = makeAsciiSetup({"...S", "G..."});
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        const explorer::Trace trace = explorer::buildTrace(setup, kind.choice);
        // The bound is inclusive: a trace of 3 steps is shown at 0, 1, 2 and 3, from before the
        // first step to after the last.
        for (std::int32_t step = 0; step <= static_cast<std::int32_t>(trace.steps.size()); ++step) {
            explorer::PanelInput input;
            input.settings.choice = kind.choice;
            input.trace = &trace;
            input.step = step;
            // The remainders keep the hovered cell inside the grid of 4 columns and 2 rows; step 5
            // gives cell (1, 1).
            input.hoverX = step % 4;
            input.hoverY = step % 2;
            input.setup = &setup;
            input.fileName = "grid.txt";
            for (const explorer::PanelLine& line : explorer::panelLines(input)) {
                texts.push_back(line.text);
            }
        }
    }
    for (explorer::HelpView view :
         {explorer::HelpView::DemoPicture, explorer::HelpView::OtherView}) {
        for (const explorer::PanelLine& line : explorer::panelHelpLines(view)) {
            texts.push_back(line.text);
        }
    }
    forEachSize([&texts](const web::GlyphSet& glyphs, TTF_Font* font) {
        for (const std::string& text : texts) {
            // SDL_ttf gives no surface for text of zero width, which expectSameText would report
            // as a failure.
            if (!text.empty()) {
                expectSameText(glyphs, font, text);
            }
        }
    });
}

TEST(TextShades, ThePaletteRunsFromBackgroundToForegroundAsTheDesktopsDoes) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(PATHDEMO_FONT_FILE, 14);
    ASSERT_NE(font, nullptr);
    const struct {
        SDL_Color foreground, background;
    } cases[] = {{{0, 0, 0, 0}, {255, 255, 255, 0}},
                 {{190, 0, 0, 0}, {255, 255, 255, 0}},
                 {{96, 96, 96, 0}, {255, 255, 255, 0}},
                 {{255, 255, 255, 0}, {10, 200, 33, 0}}};
    // The pairs make channels fall, rise and stay level: in the second, red goes from 255 to 190
    // while green and blue go from 255 to 0. The text drawn does not matter, as the palette
    // depends on the colours alone.
    for (const auto& c : cases) {
        SDL_Surface* desktop = TTF_RenderText_Shaded(font, "Ag", c.foreground, c.background);
        ASSERT_NE(desktop, nullptr);
        const SDL_Palette* palette = desktop->format->palette;
        ASSERT_EQ(palette->ncolors, 256);
        for (int i = 0; i < 256; ++i) {
            const SDL_Color& entry = palette->colors[i];
            EXPECT_EQ(entry.r, web::shadeChannel(c.background.r, c.foreground.r, i)) << i;
            EXPECT_EQ(entry.g, web::shadeChannel(c.background.g, c.foreground.g, i)) << i;
            EXPECT_EQ(entry.b, web::shadeChannel(c.background.b, c.foreground.b, i)) << i;
        }
        SDL_FreeSurface(desktop);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
