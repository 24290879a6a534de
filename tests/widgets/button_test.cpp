// Tests of the Button: hit area, label placement and colour key, press and release with the
// callback, and buttons whose bitmaps or label could not be had.
#include "button.h"

#include "file_bytes.h"
#include "screen.h"
#include "widget_test_support.h"

#include <string>
#include <vector>

namespace {

using widget_test::makeSurface;
using widget_test::mapped;
using widget_test::pixelsOf;
using widget_test::Point;
using widget_test::rectPoints;
using widget_test::SdlTest;
using widget_test::SurfaceHolder;

// One colour for each layer that can end up on a target surface. As they all differ, the set of
// pixels holding one colour tells exactly where that layer shows.
constexpr Colour kUpColour{0, 160, 0, 0};
constexpr Colour kDownColour{160, 0, 160, 0};
constexpr Colour kLabelColour{250, 200, 0, 0};
constexpr Colour kTargetColour{40, 40, 40, 0};

// What the callbacks saw; reset by the fixture.
int clickCount = 0;
// The callbacks take no arguments, so the button to look at is passed here. It must be set before
// anything can fire noteStateAtClick, which dereferences it without a check.
Button* watchedButton = nullptr;
// True when the up image was already back at the moment the callback ran, which cannot be told
// apart once release() has returned.
bool restWhenClicked = false;

void countClick() {
    ++clickCount;
}

// Reads the button from inside the click, so a test can check the order of the steps within
// release().
void noteStateAtClick() {
    ++clickCount;
    restWhenClicked = watchedButton->currentImage == watchedButton->upImage;
}

// Adds to SdlTest a font opened on demand and helpers that make buttons and labels of known size
// and colour, so that drawing can be checked by exact pixel positions instead of by font metrics.
class ButtonTest : public SdlTest {
protected:
    // The watched state is global and outlives a fixture, so each test has to start by clearing
    // what the one before it left.
    void SetUp() override {
        SdlTest::SetUp();
        clickCount = 0;
        watchedButton = nullptr;
        restWhenClicked = false;
    }

    void TearDown() override {
        // Closed before the base class undoes its own set-up; tests that never asked for a font
        // have nothing to close.
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
        SdlTest::TearDown();
    }

    TTF_Font* font() {
        // Opened at the first call and shared by later calls in the same test. A failed open
        // returns null, which a Button takes as having no font.
        if (font_ == nullptr) {
            font_ = TTF_OpenFont(widget_test::kFontPath, 18);
        }
        return font_;
    }

    // A button at (x, y) with one-colour up and down bitmaps of the given size and no label.
    Button* makeButton(int x, int y, int w, int h, ClickCallback onClick = nullptr) {
        const std::string up = writeBmp("up.bmp", w, h, kUpColour);
        const std::string down = writeBmp("down.bmp", w, h, kDownColour);
        // The null font leaves the label null, so only the bitmap is drawn unless setBlockLabel
        // adds a block. The caller deletes the button.
        return new Button(up.c_str(), down.c_str(), x, y, "", kBlack, kWhite, nullptr, onClick);
    }

    // Replaces the label with a plain block of the given size, without a colour key.
    static void setBlockLabel(Button& button, int w, int h) {
        // Frees the label being replaced; SDL_FreeSurface accepts the null that makeButton's
        // buttons have here. With no colour key on the new one, its whole rectangle shows.
        SDL_FreeSurface(button.label);
        button.label = makeSurface(w, h);
        SDL_FillRect(button.label, nullptr, mapped(button.label, kLabelColour));
    }

    // The caller owns the surface; the tests hand it to a SurfaceHolder at once.
    static SDL_Surface* targetSurface(int w, int h) {
        SDL_Surface* target = makeSurface(w, h);
        SDL_FillRect(target, nullptr, mapped(target, kTargetColour));
        return target;
    }

private:
    TTF_Font* font_ = nullptr;
};

TEST_F(ButtonTest, ConstructionLoadsBothBitmapsAndStartsAtRest) {
    const std::string up = writeBmp("up.bmp", 30, 10, kUpColour);
    const std::string down = writeBmp("down.bmp", 30, 10, kDownColour);
    Button button(up.c_str(), down.c_str(), 7, 9, "Go!", kBlack, kWhite, font(), countClick);

    EXPECT_EQ(button.x, 7);
    EXPECT_EQ(button.y, 9);
    EXPECT_EQ(button.visible, 1);
    ASSERT_NE(button.upImage, nullptr);
    ASSERT_NE(button.downImage, nullptr);
    EXPECT_EQ(button.currentImage, button.upImage);
    EXPECT_EQ(button.onClick, &countClick);
    ASSERT_NE(button.label, nullptr);
    // The bitmaps are drawn opaque; the label's background is its colour key.
    EXPECT_EQ(button.upImage->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_EQ(button.downImage->flags & SDL_SRCCOLORKEY, 0u);
    EXPECT_NE(button.label->flags & SDL_SRCCOLORKEY, 0u);
    // The key is the background colour passed to the constructor, mapped to the label's own
    // format.
    EXPECT_EQ(button.label->format->colorkey, mapped(button.label, kWhite));
    EXPECT_EQ(clickCount, 0);
}

TEST_F(ButtonTest, HitAreaIsTheCurrentBitmapWithRightAndBottomEdgesOutside) {
    struct Case {
        int x, y;
        bool hit;
    };
    // The button spans 100 by 40 from (10, 20), so x runs from 10 to 109 and y from 20 to 59.
    // Column 110 and row 60 are the first ones outside.
    const std::vector<Case> cases = {
        {10, 20, true},  {109, 59, true}, {60, 40, true},  {110, 20, false},
        {10, 60, false}, {9, 30, false},  {10, 19, false}, {109, 60, false},
    };
    Button* button = makeButton(10, 20, 100, 40);
    for (const Case& c : cases) {
        EXPECT_EQ(button->hitTest(c.x, c.y), c.hit) << "(" << c.x << "," << c.y << ")";
    }
    delete button;
}

TEST_F(ButtonTest, HitAreaWhilePressedIsTheDownBitmaps) {
    const std::string up = writeBmp("up.bmp", 20, 10, kUpColour);
    const std::string down = writeBmp("down.bmp", 30, 12, kDownColour);
    Button button(up.c_str(), down.c_str(), 0, 0, "", kBlack, kWhite, nullptr, nullptr);
    // Column 25 lies beyond the 20 pixels of the up bitmap but within the 30 of the down one, so
    // the answer changes with currentImage alone.
    EXPECT_FALSE(button.hitTest(25, 5));
    button.press();
    EXPECT_TRUE(button.hitTest(25, 5));
    EXPECT_TRUE(button.hitTest(29, 11));
    EXPECT_FALSE(button.hitTest(30, 11));
    button.reset();
    EXPECT_FALSE(button.hitTest(25, 5));
}

TEST_F(ButtonTest, LabelIsCentredWithTruncatingDivision) {
    struct Case {
        const char* name;
        int bitmapW, bitmapH, labelW, labelH;
        int labelX, labelY;
    };
    // The button stands at (10, 20).
    const std::vector<Case> cases = {
        {"odd differences truncate", 100, 40, 41, 21, 39, 29},
        {"equal sizes", 41, 21, 41, 21, 10, 20},
        // -3 / 2 truncates to -1, not -2.
        {"label wider than the bitmap", 40, 21, 43, 21, 9, 20},
        {"label taller than the bitmap", 40, 20, 10, 25, 25, 18},
    };
    for (const Case& c : cases) {
        Button* button = makeButton(10, 20, c.bitmapW, c.bitmapH);
        setBlockLabel(*button, c.labelW, c.labelH);
        SurfaceHolder target(targetSurface(200, 100));
        button->draw(target.get());
        // Comparing the full set of points also shows that a label larger than the bitmap is not
        // cut at the bitmap's edges.
        EXPECT_EQ(pixelsOf(target.get(), kLabelColour),
                  rectPoints(c.labelX, c.labelY, c.labelW, c.labelH))
            << c.name;
        delete button;
    }
}

TEST_F(ButtonTest, DrawShowsTheCurrentBitmapWithTheLabelInTheSamePlace) {
    Button* button = makeButton(3, 4, 20, 10);
    setBlockLabel(*button, 6, 4);
    // The order matters: the button is pressed in the second pass and nothing releases it.
    for (bool pressed : {false, true}) {
        if (pressed) {
            button->press();
        }
        SurfaceHolder target(targetSurface(40, 30));
        button->draw(target.get());
        const Colour shown = pressed ? kDownColour : kUpColour;
        const Colour hidden = pressed ? kUpColour : kDownColour;
        // The bitmap's 200 pixels less the 24 under the label leave 176. The label starts at 3 +
        // (20 - 6) / 2 = 10 and 4 + (10 - 4) / 2 = 7, pressed or not.
        EXPECT_EQ(pixelsOf(target.get(), shown).size(), 20u * 10u - 6u * 4u) << pressed;
        EXPECT_TRUE(pixelsOf(target.get(), hidden).empty()) << pressed;
        EXPECT_EQ(pixelsOf(target.get(), kLabelColour), rectPoints(10, 7, 6, 4)) << pressed;
        EXPECT_EQ(pixelsOf(target.get(), kTargetColour).size(), 40u * 30u - 20u * 10u) << pressed;
    }
    delete button;
}

TEST_F(ButtonTest, LabelBackgroundIsKeyedOutSoTheBitmapShowsThrough) {
    const std::string up = writeBmp("up.bmp", 128, 64, kUpColour);
    const std::string down = writeBmp("down.bmp", 128, 64, kDownColour);
    Button button(up.c_str(), down.c_str(), 0, 0, "Slower", kBlack, kWhite, font(), nullptr);
    ASSERT_NE(button.label, nullptr);
    SurfaceHolder target(targetSurface(128, 64));
    button.draw(target.get());

    // Only index 0 of the shaded label's ramp is exactly the background; it never shows.
    EXPECT_TRUE(pixelsOf(target.get(), kWhite).empty());
    // The glyphs do show, inside the label's box, and the bitmap fills the rest.
    const int labelX = (128 - button.label->w) / 2;
    const int labelY = (64 - button.label->h) / 2;
    int glyphPixels = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Any pixel that is not exactly the bitmap's colour counts as part of a glyph, so the
            // blended edges of the letters are held inside the label's box as well.
            if (colourAt(target.get(), x, y) == kUpColour) {
                continue;
            }
            ++glyphPixels;
            EXPECT_TRUE(x >= labelX && x < labelX + button.label->w && y >= labelY &&
                        y < labelY + button.label->h)
                << "glyph pixel outside the label at (" << x << "," << y << ")";
        }
    }
    // Makes sure the loop had glyph pixels to judge; the black ones are those the strokes cover
    // completely.
    EXPECT_GT(glyphPixels, 0);
    EXPECT_FALSE(pixelsOf(target.get(), kBlack).empty());
}

TEST_F(ButtonTest, HiddenButtonDrawsNothing) {
    Button* button = makeButton(0, 0, 10, 10);
    button->visible = 0;
    SurfaceHolder target(targetSurface(20, 20));
    button->draw(target.get());
    EXPECT_EQ(pixelsOf(target.get(), kTargetColour).size(), 400u);
    delete button;
}

// Follows one button through press, release and reset. The callback records the image it finds,
// which proves that release() puts the up image back before it clicks.
TEST_F(ButtonTest, PressAndReleaseSwitchImagesAndReleaseClicksLast) {
    Button* button = makeButton(0, 0, 10, 10, noteStateAtClick);
    watchedButton = button;

    button->press();
    EXPECT_EQ(button->currentImage, button->downImage);
    EXPECT_EQ(clickCount, 0);
    button->release();
    EXPECT_EQ(button->currentImage, button->upImage);
    EXPECT_EQ(clickCount, 1);
    EXPECT_TRUE(restWhenClicked);

    // A release at rest clicks too: a press that began elsewhere.
    button->release();
    EXPECT_EQ(clickCount, 2);
    EXPECT_EQ(button->currentImage, button->upImage);

    // reset() ends a press without a click, so the count stays at 2.
    button->press();
    button->reset();
    EXPECT_EQ(button->currentImage, button->upImage);
    EXPECT_EQ(clickCount, 2);
    delete button;
}

TEST_F(ButtonTest, ReleaseWithoutCallbackOnlyRestoresTheUpImage) {
    Button* button = makeButton(0, 0, 10, 10);
    button->press();
    button->release();
    EXPECT_EQ(button->currentImage, button->upImage);
    delete button;
}

// Runs once at rest and once pressed, because a key or a focus change must neither start a press
// nor end one, and Return must not click.
TEST_F(ButtonTest, KeysAndFocusChangeNothingAndFocusIsNeverAccepted) {
    Button* button = makeButton(5, 6, 10, 10, countClick);
    for (bool pressed : {false, true}) {
        if (pressed) {
            button->press();
        }
        SDL_Surface* before = button->currentImage;
        button->keyDown(SDLK_TAB, 0, 9);
        button->keyDown(SDLK_RETURN, KMOD_LSHIFT, 13);
        button->setFocus(true);
        button->setFocus(false);
        EXPECT_FALSE(button->acceptsFocus());
        EXPECT_EQ(button->currentImage, before);
        EXPECT_EQ(button->x, 5);
        EXPECT_EQ(button->y, 6);
        EXPECT_EQ(button->visible, 1);
        EXPECT_EQ(clickCount, 0);
    }
    delete button;
}

// With both files absent the images are null, and drawing, hit tests and presses must get by
// without them. A null target is tolerated too.
TEST_F(ButtonTest, MissingBitmapsAreNeverRead) {
    const std::string up = missingPath("up.bmp");
    const std::string down = missingPath("down.bmp");
    Button button(up.c_str(), down.c_str(), 4, 4, "", kBlack, kWhite, nullptr, countClick);
    EXPECT_EQ(button.upImage, nullptr);
    EXPECT_EQ(button.downImage, nullptr);
    EXPECT_EQ(button.currentImage, nullptr);
    EXPECT_EQ(button.label, nullptr);

    SurfaceHolder target(targetSurface(20, 20));
    button.draw(target.get());
    button.draw(nullptr);
    EXPECT_EQ(pixelsOf(target.get(), kTargetColour).size(), 400u);
    // Without a bitmap there is no area to hit, not even the button's own corner.
    EXPECT_FALSE(button.hitTest(4, 4));
    button.press();
    EXPECT_FALSE(button.hitTest(4, 4));
    button.release();
    button.reset();
    // The one click comes from release(), which calls back even when there is no image to restore;
    // reset() adds none.
    EXPECT_EQ(clickCount, 1);
}

TEST_F(ButtonTest, UnreadableBitmapLeavesThatImageNull) {
    const std::string garbage = scratchPath("garbage.bmp");
    // The file exists and opens with the letters of a BMP header, but what follows is no valid
    // header, so the load itself has to fail.
    ASSERT_TRUE(test_support::writeFileText(garbage, "BM this is no bitmap"));
    const std::string down = writeBmp("down.bmp", 10, 10, kDownColour);

    Button button(garbage.c_str(), down.c_str(), 0, 0, "", kBlack, kWhite, nullptr, nullptr);
    EXPECT_EQ(button.upImage, nullptr);
    ASSERT_NE(button.downImage, nullptr);
    EXPECT_FALSE(button.hitTest(0, 0));
    // Pressing switches to the down bitmap, which did load, so the button gains a hit area and a
    // picture that it lacks at rest.
    button.press();
    EXPECT_TRUE(button.hitTest(0, 0));
    SurfaceHolder target(targetSurface(20, 20));
    button.draw(target.get());
    EXPECT_EQ(pixelsOf(target.get(), kDownColour), rectPoints(0, 0, 10, 10));
}

TEST_F(ButtonTest, LabelWithoutFontOrTextIsLeftNull) {
    Button* noFont = makeButton(0, 0, 10, 10);
    // No font means no label, and draw() then shows the bitmap alone. The two buttons below have a
    // font but empty or null text, with the same result.
    EXPECT_EQ(noFont->label, nullptr);
    SurfaceHolder target(targetSurface(20, 20));
    noFont->draw(target.get());
    EXPECT_EQ(pixelsOf(target.get(), kUpColour), rectPoints(0, 0, 10, 10));
    delete noFont;

    const std::string up = writeBmp("up.bmp", 10, 10, kUpColour);
    Button emptyText(up.c_str(), up.c_str(), 0, 0, "", kBlack, kWhite, font(), nullptr);
    EXPECT_EQ(emptyText.label, nullptr);
    Button nullText(up.c_str(), up.c_str(), 0, 0, nullptr, kBlack, kWhite, font(), nullptr);
    EXPECT_EQ(nullText.label, nullptr);
}

TEST_F(ButtonTest, LabelWithoutBitmapIsCentredOnTheCorner) {
    const std::string missing = missingPath("up.bmp");
    Button button(missing.c_str(), missing.c_str(), 20, 20, "", kBlack, kWhite, nullptr, nullptr);
    // A missing bitmap counts as 0 by 0, so the label is centred on the button's corner (20, 20)
    // and starts at (17, 18).
    setBlockLabel(button, 7, 4);
    SurfaceHolder target(targetSurface(40, 40));
    button.draw(target.get());
    // (0 - 7) / 2 = -3, (0 - 4) / 2 = -2.
    EXPECT_EQ(pixelsOf(target.get(), kLabelColour), rectPoints(17, 18, 7, 4));
}

// The click sequences as the Screen dispatches them, with a real button from files.
class ButtonOnScreenTest : public ButtonTest {};

TEST_F(ButtonOnScreenTest, ClickSequences) {
    struct Case {
        const char* name;
        Point down;
        Point up;
        bool pressedBetween;
        int clicks;
    };
    // The button covers (100, 200) ... (227, 263).
    const std::vector<Case> cases = {
        {"press and release inside", {110, 210}, {200, 250}, true, 1},
        {"press inside, release outside", {110, 210}, {300, 250}, true, 0},
        {"press elsewhere, release over it", {10, 10}, {227, 263}, false, 1},
        {"press and release elsewhere", {99, 210}, {228, 210}, false, 0},
    };
    const std::string up = writeBmp("up.bmp", 128, 64, kUpColour);
    const std::string down = writeBmp("down.bmp", 128, 64, kDownColour);
    for (const Case& c : cases) {
        // A new screen for each case, so no press carries over into the next one.
        Screen screen(800, 600, 32, kWhite);
        screen.setFont(widget_test::kFontPath, 0, 18, 0);
        screen.addButton(100, 200, up.c_str(), down.c_str(), "Go!", 0, kBlack, kWhite,
                         noteStateAtClick);
        ASSERT_EQ(screen.widgetCount, 1);
        auto* button = static_cast<Button*>(screen.widgets[0]);
        // Set before the first mouse event, since the callback reads it.
        watchedButton = button;
        clickCount = 0;

        screen.mouseDown(c.down.first, c.down.second);
        EXPECT_EQ(button->currentImage == button->downImage, c.pressedBetween) << c.name;
        EXPECT_EQ(clickCount, 0) << c.name;
        screen.drawAll();
        // This pixel lies one in from the button's corner, clear of the centred label, so it shows
        // which bitmap was drawn.
        EXPECT_EQ(colourAt(screen.surface, 101, 201), c.pressedBetween ? kDownColour : kUpColour)
            << c.name;

        screen.mouseUp(c.up.first, c.up.second);
        EXPECT_EQ(clickCount, c.clicks) << c.name;
        // The flag is not cleared between cases, so it only says something when this case's
        // callback has run.
        if (c.clicks > 0) {
            EXPECT_TRUE(restWhenClicked) << c.name;
        }
        // However the sequence ended, the button is back at rest, even when the release fell
        // outside it and no click was made.
        EXPECT_EQ(button->currentImage, button->upImage) << c.name;
        screen.drawAll();
        EXPECT_EQ(colourAt(screen.surface, 101, 201), kUpColour) << c.name;
    }
}

TEST_F(ButtonOnScreenTest, ButtonsMadeByTheScreenTakeTheFontOfTheirSlot) {
    const std::string up = writeBmp("up.bmp", 128, 64, kUpColour);
    Screen screen(800, 600, 4, kWhite);
    screen.setFont(widget_test::kFontPath, 3, 18, 0);
    screen.addButton(0, 0, up.c_str(), up.c_str(), "Go!", 3, kBlack, kWhite, nullptr);
    // An empty slot, and slots outside the table, give a button without a label.
    screen.addButton(0, 0, up.c_str(), up.c_str(), "Go!", 0, kBlack, kWhite, nullptr);
    screen.addButton(0, 0, up.c_str(), up.c_str(), "Go!", 16, kBlack, kWhite, nullptr);
    screen.addButton(0, 0, up.c_str(), up.c_str(), "Go!", -1, kBlack, kWhite, nullptr);
    // Buttons whose slot has no font are still added; they only lack a label.
    ASSERT_EQ(screen.widgetCount, 4);
    const auto label = [&](int i) { return static_cast<Button*>(screen.widgets[i])->label; };
    ASSERT_NE(label(0), nullptr);
    // The label is as high as the font in slot 3, which ties it to that slot's font.
    EXPECT_EQ(label(0)->h, TTF_FontHeight(screen.fonts[3]));
    EXPECT_EQ(label(1), nullptr);
    EXPECT_EQ(label(2), nullptr);
    EXPECT_EQ(label(3), nullptr);
    // Draws labelled and unlabelled buttons together, so the null labels pass through the screen's
    // drawing too.
    screen.drawAll();
}

}  // namespace
