// Tests of the Screen: construction, font slots, the widget array, drawing and the dispatch
// of mouse and keys to recording widgets.
#include "screen.h"
#include "widget.h"
#include "widget_test_support.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using widget_test::mapped;
using widget_test::pixelsOf;
using widget_test::rectPoints;
using widget_test::SdlTest;

using Log = std::vector<std::string>;

// A widget that writes every call it gets into a shared log as "name.operation". Its hit
// area is a rectangle; a draw fills that rectangle with its colour.
class RecordingWidget : public Widget {
public:
    // The log is kept by reference and written to even by the destructor, so it must outlive the
    // widget. Position and visibility are members of Widget and are therefore set in the body, not
    // in the initializer list.
    RecordingWidget(Log& log, std::string name, int left, int top, int w, int h, bool focusable,
                    Colour colour = kRed)
        : log_(log), name_(std::move(name)), w_(w), h_(h), focusable_(focusable), colour_(colour) {
        x = left;
        y = top;
        visible = 1;
    }
    // Lets a test see when the screen deletes a widget it owns.
    ~RecordingWidget() override { note("destroyed"); }

    // The call is logged before the null check, so a test can tell a draw without a surface from
    // no draw at all.
    void draw(SDL_Surface* target) override {
        note("draw");
        if (target != nullptr) {
            // SDL_Rect has 16-bit members, and brace initialization rejects an implicit narrowing
            // from int, hence the casts.
            SDL_Rect area{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w_),
                          static_cast<Uint16>(h_)};
            SDL_FillRect(target, &area, mapped(target, colour_));
        }
    }
    void press() override { note("press"); }
    void release() override { note("release"); }
    void keyDown(int sym, int mod, int unicode) override {
        note("keyDown(" + std::to_string(sym) + "," + std::to_string(mod) + "," +
             std::to_string(unicode) + ")");
    }
    // The right and bottom edges are exclusive: a widget at x = 20 with a width of 10 is hit from
    // 20 to 29. Visibility is not considered here; leaving out hidden widgets is up to the screen.
    bool hitTest(int px, int py) override {
        note("hitTest");
        return x <= px && px < x + w_ && y <= py && py < y + h_;
    }
    void reset() override { note("reset"); }
    // Logging the question as well shows in which order the screen searches for a new focus
    // holder.
    bool acceptsFocus() override {
        note("acceptsFocus");
        return focusable_;
    }
    void setFocus(bool focused) override { note(focused ? "setFocus(1)" : "setFocus(0)"); }

private:
    void note(const std::string& what) { log_.push_back(name_ + "." + what); }

    // Not owned; shared by all widgets of a test, so entries of different widgets stand in call
    // order.
    Log& log_;
    std::string name_;
    int w_;
    int h_;
    bool focusable_;
    Colour colour_;
};

// The calls that change something, without the questions hitTest and acceptsFocus.
Log actions(const Log& log) {
    Log result;
    for (const std::string& entry : log) {
        // The dot belongs to the search text, so a match is on the operation that follows the
        // widget's name.
        if (entry.find(".hitTest") == std::string::npos &&
            entry.find(".acceptsFocus") == std::string::npos) {
            result.push_back(entry);
        }
    }
    return result;
}

constexpr Colour kBackground{10, 20, 30, 0};
constexpr Colour kGreen{0, 160, 0, 0};

// Each test gets a Screen with room for 32 widgets and an empty log. Tests add recording widgets,
// send events to the screen and compare the log with the calls they expect.
class ScreenTest : public SdlTest {
protected:
    void SetUp() override {
        // The base goes first, so that the Screen is built on what SdlTest has set up.
        SdlTest::SetUp();
        screen = std::make_unique<Screen>(800, 600, 32, kBackground);
    }

    void TearDown() override {
        // The reverse order of SetUp: the screen lets go of its widgets and fonts before the base
        // tears down what they rest on.
        screen.reset();
        SdlTest::TearDown();
    }

    RecordingWidget* add(const std::string& name, int x, int y, int w, int h,
                         bool focusable = false, Colour colour = kRed) {
        // The screen takes ownership, so tests must not delete the widget. If the array is full,
        // the screen deletes it at once and the returned pointer is already dangling.
        auto* widget = new RecordingWidget(log, name, x, y, w, h, focusable, colour);
        screen->addWidget(widget);
        return widget;
    }

    // Four widgets side by side, each 10 x 10 at x = 0, 20, 40, 60; those at indexes 1 and 3
    // accept the focus, and 1 takes it by a click.
    void addFourWithFocusOnOne() {
        // The screen must be empty before this call, since the widgets are expected at indexes 0
        // to 3.
        add("w0", 0, 0, 10, 10, false);
        add("w1", 20, 0, 10, 10, true);
        add("w2", 40, 0, 10, 10, false);
        add("w3", 60, 0, 10, 10, true);
        // The point (25, 5) lies only in w1, which covers columns 20 to 29.
        screen->mouseUp(25, 5);
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with the log uncleared.
        ASSERT_EQ(screen->focusIndex, 1);
        // Drops the entries of the click, so that a test sees only the calls it causes itself.
        log.clear();
    }

    // Declared before the screen and so destroyed after it: widgets still log while the screen
    // deletes them.
    Log log;
    std::unique_ptr<Screen> screen;
};

TEST_F(ScreenTest, ConstructorSetsUpTheWindowAndEmptyTables) {
    ASSERT_NE(screen->surface, nullptr);
    EXPECT_EQ(screen->surface->w, 800);
    EXPECT_EQ(screen->surface->h, 600);
    EXPECT_EQ(screen->surface, SDL_GetVideoSurface());
    EXPECT_EQ(screen->background, kBackground);
    EXPECT_EQ(screen->widgetCount, 0);
    // The third constructor argument is the capacity of the widget array, not a colour depth.
    EXPECT_EQ(screen->widgetCapacity, 32);
    // -1 stands for no focus; other values are indexes into the widget array.
    EXPECT_EQ(screen->focusIndex, -1);
    ASSERT_NE(screen->widgets, nullptr);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(screen->widgets[i], nullptr) << i;
    }
    for (TTF_Font* font : screen->fonts) {
        EXPECT_EQ(font, nullptr);
    }
}

TEST_F(ScreenTest, ConstructorTurnsOnKeyRepeat) {
    int delay = 0;
    int interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    // Both values are in milliseconds: a held key repeats after 500 and then every 30.
    EXPECT_EQ(delay, 500);
    EXPECT_EQ(interval, 30);
}

// Slots 0 and 15 are the first and the last; filling them must leave the ones between empty.
TEST_F(ScreenTest, SetFontFillsTheSlotWithTheStyle) {
    screen->setFont(widget_test::kFontPath, 0, 18, TTF_STYLE_BOLD);
    ASSERT_NE(screen->fonts[0], nullptr);
    EXPECT_EQ(TTF_GetFontStyle(screen->fonts[0]), TTF_STYLE_BOLD);
    screen->setFont(widget_test::kFontPath, 15, 12, TTF_STYLE_NORMAL);
    ASSERT_NE(screen->fonts[15], nullptr);
    EXPECT_EQ(TTF_GetFontStyle(screen->fonts[15]), TTF_STYLE_NORMAL);
    for (int slot = 1; slot < 15; ++slot) {
        EXPECT_EQ(screen->fonts[slot], nullptr) << slot;
    }
}

TEST_F(ScreenTest, SetFontOutsideTheSlotsChangesNothing) {
    screen->setFont(widget_test::kFontPath, 0, 18, 0);
    TTF_Font* first = screen->fonts[0];
    // 16 is the first slot past the end and -1 the last before the start. The calls ask for
    // another size and style, so a change to slot 0 would show in its pointer or its style.
    for (int slot : {16, -1, 17, 1000, -1000}) {
        screen->setFont(widget_test::kFontPath, slot, 30, TTF_STYLE_ITALIC);
    }
    EXPECT_EQ(screen->fonts[0], first);
    EXPECT_EQ(TTF_GetFontStyle(first), TTF_STYLE_NORMAL);
    for (int slot = 1; slot < kFontSlotCount; ++slot) {
        EXPECT_EQ(screen->fonts[slot], nullptr) << slot;
    }
}

TEST_F(ScreenTest, SecondSetFontOnASlotReplacesTheFont) {
    screen->setFont(widget_test::kFontPath, 2, 12, 0);
    ASSERT_NE(screen->fonts[2], nullptr);
    const int smallHeight = TTF_FontHeight(screen->fonts[2]);
    // The first font is closed here; a leak of it would fail the sanitizer run.
    screen->setFont(widget_test::kFontPath, 2, 40, TTF_STYLE_UNDERLINE);
    ASSERT_NE(screen->fonts[2], nullptr);
    // The heights are compared, not the pointers, because a new font may get the address of the
    // one just closed.
    EXPECT_GT(TTF_FontHeight(screen->fonts[2]), smallHeight);
    EXPECT_EQ(TTF_GetFontStyle(screen->fonts[2]), TTF_STYLE_UNDERLINE);
}

TEST_F(ScreenTest, SetFontWithAMissingFileEmptiesTheSlot) {
    screen->setFont(widget_test::kFontPath, 4, 18, 0);
    ASSERT_NE(screen->fonts[4], nullptr);
    // The old font is not kept as a fallback: a failed load leaves the slot null, so code that
    // draws text must expect an empty slot.
    screen->setFont(missingPath("font.ttf").c_str(), 4, 18, TTF_STYLE_BOLD);
    EXPECT_EQ(screen->fonts[4], nullptr);
}

TEST_F(ScreenTest, FullArrayIgnoresFurtherWidgets) {
    const std::string up = writeBmp("up.bmp", 8, 8, kGreen);
    for (int i = 0; i < 32; ++i) {
        screen->addButton(i, 0, up.c_str(), up.c_str(), "", 0, kBlack, kWhite, nullptr);
    }
    ASSERT_EQ(screen->widgetCount, 32);
    // A copy of the pointers, so that the later comparison also notices an entry that was replaced
    // while the count stayed at 32.
    std::vector<Widget*> before(screen->widgets, screen->widgets + 32);

    screen->addButton(99, 99, up.c_str(), up.c_str(), "", 0, kBlack, kWhite, nullptr);
    EXPECT_EQ(screen->widgetCount, 32);
    EXPECT_EQ(std::vector<Widget*>(screen->widgets, screen->widgets + 32), before);

    // A widget handed over when there is no room is not kept, and not leaked either.
    add("extra", 0, 0, 1, 1);
    EXPECT_EQ(screen->widgetCount, 32);
    // Buttons do not write to this log, so the one entry shows that the refused widget was deleted
    // and never otherwise called.
    EXPECT_EQ(log, (Log{"extra.destroyed"}));
}

TEST_F(ScreenTest, WidgetsKeepTheOrderTheyWereAddedIn) {
    // With a capacity of 3, the fourth widget, the button at (5, 6), finds no room and is dropped,
    // while the first three keep their places.
    Screen small(800, 600, 3, kBackground);
    const std::string up = writeBmp("up.bmp", 8, 8, kGreen);
    small.addButton(1, 2, up.c_str(), up.c_str(), "", 0, kBlack, kWhite, nullptr);
    auto* second = new RecordingWidget(log, "second", 0, 0, 1, 1, false);
    small.addWidget(second);
    small.addButton(3, 4, up.c_str(), up.c_str(), "", 0, kBlack, kWhite, nullptr);
    small.addButton(5, 6, up.c_str(), up.c_str(), "", 0, kBlack, kWhite, nullptr);
    ASSERT_EQ(small.widgetCount, 3);
    EXPECT_EQ(small.widgets[0]->x, 1);
    EXPECT_EQ(small.widgets[1], second);
    EXPECT_EQ(small.widgets[2]->x, 3);
    EXPECT_EQ(small.widgets[2]->y, 4);
}

TEST_F(ScreenTest, DrawAllWithNoWidgetsLeavesOnlyTheBackground) {
    // Fills the surface with another colour first, so that the count below proves drawAll painted
    // over what was there.
    SDL_FillRect(screen->surface, nullptr, mapped(screen->surface, kGreen));
    screen->drawAll();
    EXPECT_EQ(pixelsOf(screen->surface, kBackground).size(), 800u * 600u);
}

TEST_F(ScreenTest, DrawAllDrawsVisibleWidgetsInArrayOrderOverTheBackground) {
    add("a", 10, 10, 20, 20, false, kRed);
    add("b", 20, 20, 20, 20, false, kBlue);
    RecordingWidget* hidden = add("hidden", 100, 100, 5, 5, false, kGreen);
    hidden->visible = 0;
    add("c", 0, 0, 4, 4, false, kWhite);

    screen->drawAll();

    EXPECT_EQ(log, (Log{"a.draw", "b.draw", "c.draw"}));
    // b covers a where they overlap.
    EXPECT_EQ(colourAt(screen->surface, 25, 25), kBlue);
    EXPECT_EQ(colourAt(screen->surface, 15, 15), kRed);
    EXPECT_TRUE(pixelsOf(screen->surface, kGreen).empty());
    EXPECT_EQ(pixelsOf(screen->surface, kWhite), rectPoints(0, 0, 4, 4));
    // The two squares cover 400 pixels each and share 100, so 700 together; with the 16 of c, 716
    // of the 480000 pixels are not background.
    EXPECT_EQ(pixelsOf(screen->surface, kBackground).size(),
              800u * 600u - (20u * 20u * 2u - 10u * 10u) - 16u);
}

// A press goes to all visible widgets under the point, in array order, not just to the one drawn
// on top.
TEST_F(ScreenTest, MouseDownPressesEveryVisibleWidgetUnderThePoint) {
    add("under", 0, 0, 50, 50);
    add("elsewhere", 100, 0, 50, 50);
    RecordingWidget* hidden = add("hidden", 0, 0, 50, 50);
    hidden->visible = 0;
    add("overlapping", 10, 10, 50, 50);

    screen->mouseDown(20, 20);

    EXPECT_EQ(actions(log), (Log{"under.press", "overlapping.press"}));
    EXPECT_EQ(screen->focusIndex, -1);
}

// The focus may move more than once within a single release: w0 takes it first and loses it to w3,
// so the last accepting widget under the point wins. w4 is released too but declines, which leaves
// index 3. The hidden w1 is still asked for a hit and reset, but not released.
TEST_F(ScreenTest, MouseUpHandlesEachWidgetFullyBeforeTheNext) {
    add("w0", 0, 0, 50, 50, true);
    RecordingWidget* hidden = add("w1", 0, 0, 50, 50, true);
    hidden->visible = 0;
    add("w2", 100, 0, 50, 50, true);
    add("w3", 10, 10, 50, 50, true);
    add("w4", 0, 0, 50, 50, false);

    screen->mouseUp(20, 20);

    // One line per widget: the whole of its handling comes before the next widget's.
    // clang-format off
    EXPECT_EQ(log, (Log{
        "w0.hitTest", "w0.release", "w0.acceptsFocus", "w0.setFocus(1)", "w0.reset",
        "w1.hitTest", "w1.reset",
        "w2.hitTest", "w2.reset",
        "w3.hitTest", "w3.release", "w3.acceptsFocus", "w0.setFocus(0)", "w3.setFocus(1)",
            "w3.reset",
        "w4.hitTest", "w4.release", "w4.acceptsFocus", "w4.reset",
    }));
    // clang-format on
    EXPECT_EQ(screen->focusIndex, 3);
}

// The point lies inside b, but b is hidden, so it is not released and takes no focus. The reset
// reaches it all the same, as it reaches widgets that were not hit.
TEST_F(ScreenTest, MouseUpOverNothingResetsEveryWidget) {
    add("a", 0, 0, 10, 10, true);
    RecordingWidget* hidden = add("b", 500, 500, 10, 10, true);
    hidden->visible = 0;
    screen->mouseUp(505, 505);
    EXPECT_EQ(actions(log), (Log{"a.reset", "b.reset"}));
    EXPECT_EQ(screen->focusIndex, -1);
}

// There is no shortcut for a widget that already has the focus: it loses it and gets it back, and
// a widget must cope with that pair.
TEST_F(ScreenTest, ReleaseOverTheFocusHolderGivesTheFocusAgain) {
    add("a", 0, 0, 10, 10, true);
    screen->mouseUp(5, 5);
    log.clear();
    screen->mouseUp(5, 5);
    EXPECT_EQ(actions(log), (Log{"a.release", "a.setFocus(0)", "a.setFocus(1)", "a.reset"}));
    EXPECT_EQ(screen->focusIndex, 0);
}

TEST_F(ScreenTest, TabMovesTheFocusForwardAndPassesTheKeyOn) {
    addFourWithFocusOnOne();

    // The old holder gives up the focus before the search begins, and the Tab itself then goes to
    // the new holder, not the old one.
    screen->keyDown(SDLK_TAB, 0, 9);
    EXPECT_EQ(log, (Log{"w1.setFocus(0)", "w2.acceptsFocus", "w3.acceptsFocus", "w3.setFocus(1)",
                        "w3.keyDown(9,0,9)"}));
    EXPECT_EQ(screen->focusIndex, 3);

    log.clear();
    // From the last index the search wraps round to 0, where w0 declines, and ends at w1.
    screen->keyDown(SDLK_TAB, 0, 9);
    EXPECT_EQ(log, (Log{"w3.setFocus(0)", "w0.acceptsFocus", "w1.acceptsFocus", "w1.setFocus(1)",
                        "w1.keyDown(9,0,9)"}));
    EXPECT_EQ(screen->focusIndex, 1);
}

TEST_F(ScreenTest, ShiftTabMovesTheFocusBackward) {
    struct Case {
        const char* name;
        int mod;
    };
    const std::vector<Case> cases = {
        {"left shift", KMOD_LSHIFT},
        {"right shift", KMOD_RSHIFT},
        {"both shifts and control", KMOD_LSHIFT | KMOD_RSHIFT | KMOD_LCTRL},
    };
    for (const Case& c : cases) {
        // The widgets of the previous case log their destruction here.
        screen = std::make_unique<Screen>(800, 600, 32, kBackground);
        log.clear();
        addFourWithFocusOnOne();
        screen->keyDown(SDLK_TAB, c.mod, 9);
        // The modifiers are passed on unchanged, with the control bit too: in the last case they
        // are 1 + 2 + 64, logged as 67.
        const std::string key = "w3.keyDown(9," + std::to_string(c.mod) + ",9)";
        // Searching from index 1 ends at w3 in either direction. What shows the backward step is
        // that w0 is asked and not w2; the search then wraps from 0 to 3.
        EXPECT_EQ(log, (Log{"w1.setFocus(0)", "w0.acceptsFocus", "w3.acceptsFocus",
                            "w3.setFocus(1)", key}))
            << c.name;
        EXPECT_EQ(screen->focusIndex, 3) << c.name;
    }
}

TEST_F(ScreenTest, TabWithOtherModifiersStillStepsForward) {
    addFourWithFocusOnOne();
    screen->keyDown(SDLK_TAB, KMOD_LCTRL | KMOD_LALT, 9);
    EXPECT_EQ(screen->focusIndex, 3);
}

// The search goes once round the array and asks the former holder last, so the focus comes back to
// w1 even though it was taken away first. With shift the other two are asked in the opposite
// order.
TEST_F(ScreenTest, TabWithASingleFocusableWidgetGivesTheFocusBack) {
    add("w0", 0, 0, 10, 10, false);
    add("w1", 20, 0, 10, 10, true);
    add("w2", 40, 0, 10, 10, false);
    screen->mouseUp(25, 5);
    log.clear();

    screen->keyDown(SDLK_TAB, 0, 9);
    EXPECT_EQ(log, (Log{"w1.setFocus(0)", "w2.acceptsFocus", "w0.acceptsFocus", "w1.acceptsFocus",
                        "w1.setFocus(1)", "w1.keyDown(9,0,9)"}));
    log.clear();
    screen->keyDown(SDLK_TAB, KMOD_RSHIFT, 9);
    EXPECT_EQ(log, (Log{"w1.setFocus(0)", "w0.acceptsFocus", "w2.acceptsFocus", "w1.acceptsFocus",
                        "w1.setFocus(1)", "w1.keyDown(9,2,9)"}));
    EXPECT_EQ(screen->focusIndex, 1);
}

// Tab looks only at acceptsFocus, so the hidden w3 gets the focus, although a mouse release would
// not give it to a hidden widget.
TEST_F(ScreenTest, TabDoesNotSkipHiddenWidgets) {
    addFourWithFocusOnOne();
    static_cast<RecordingWidget*>(screen->widgets[3])->visible = 0;
    screen->keyDown(SDLK_TAB, 0, 9);
    EXPECT_EQ(screen->focusIndex, 3);
}

TEST_F(ScreenTest, TabWithoutFocusDoesNothing) {
    add("w0", 0, 0, 10, 10, true);
    add("w1", 20, 0, 10, 10, true);
    screen->keyDown(SDLK_TAB, 0, 9);
    screen->keyDown(SDLK_TAB, KMOD_LSHIFT, 9);
    screen->keyDown(SDLK_a, 0, 97);
    // The whole log is empty, so no widget was even asked. Tab does not pick a first holder; the
    // focus has to come from a mouse release, and until then keys are dropped.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screen->focusIndex, -1);
}

TEST_F(ScreenTest, OtherKeysGoOnlyToTheFocusHolder) {
    addFourWithFocusOnOne();
    screen->keyDown(SDLK_s, KMOD_LSHIFT, 83);
    screen->keyDown(SDLK_3, 0, 51);
    // The full log is compared, without actions, so it also shows that the other widgets were not
    // asked anything. Key, modifiers and character arrive as given.
    EXPECT_EQ(log, (Log{"w1.keyDown(115,1,83)", "w1.keyDown(51,0,51)"}));
    EXPECT_EQ(screen->focusIndex, 1);
}

TEST_F(ScreenTest, EmptyEntriesAreSkippedAndNeverTakeTheFocus) {
    // An empty entry is what a button that found no memory leaves behind.
    screen->addWidget(nullptr);
    add("a", 0, 0, 10, 10, true);
    screen->addWidget(nullptr);
    add("b", 20, 0, 10, 10, true);
    screen->addWidget(nullptr);
    // Null entries count and take up a place, so a is at index 1 and b at index 3.
    ASSERT_EQ(screen->widgetCount, 5);

    screen->drawAll();
    screen->mouseDown(5, 5);
    screen->mouseUp(5, 5);
    EXPECT_EQ(actions(log), (Log{"a.draw", "b.draw", "a.press", "a.release", "a.setFocus(1)",
                                 "a.reset", "b.reset"}));
    ASSERT_EQ(screen->focusIndex, 1);

    log.clear();
    // The three steps cross each empty entry: forward from 1 over 2 to 3, forward from 3 over 4
    // and 0 to 1, and backward from 1 over 0 and 4 to 3.
    screen->keyDown(SDLK_TAB, 0, 9);
    EXPECT_EQ(screen->focusIndex, 3);
    screen->keyDown(SDLK_TAB, 0, 9);
    EXPECT_EQ(screen->focusIndex, 1);
    screen->keyDown(SDLK_TAB, KMOD_LSHIFT, 9);
    EXPECT_EQ(screen->focusIndex, 3);
    EXPECT_EQ(actions(log), (Log{"a.setFocus(0)", "b.setFocus(1)", "b.keyDown(9,0,9)",
                                 "b.setFocus(0)", "a.setFocus(1)", "a.keyDown(9,0,9)",
                                 "a.setFocus(0)", "b.setFocus(1)", "b.keyDown(9,1,9)"}));
}

// The search has to come to an end when nobody but the former holder accepts: it passes the empty
// entries at 2 and 0, in either direction, and stops at 1 again.
TEST_F(ScreenTest, TabWithOneFocusableWidgetAmongEmptyEntriesEnds) {
    screen->addWidget(nullptr);
    add("only", 0, 0, 10, 10, true);
    screen->addWidget(nullptr);
    screen->mouseUp(5, 5);
    log.clear();
    screen->keyDown(SDLK_TAB, 0, 9);
    screen->keyDown(SDLK_TAB, KMOD_LSHIFT, 9);
    EXPECT_EQ(screen->focusIndex, 1);
    EXPECT_EQ(actions(log), (Log{"only.setFocus(0)", "only.setFocus(1)", "only.keyDown(9,0,9)",
                                 "only.setFocus(0)", "only.setFocus(1)", "only.keyDown(9,1,9)"}));
}

TEST_F(ScreenTest, DrawingOperationsDrawOnTheVideoSurface) {
    SDL_Surface* bitmap = widget_test::makeSurface(3, 2);
    SDL_FillRect(bitmap, nullptr, mapped(bitmap, kGreen));
    screen->drawAll();

    EXPECT_EQ(screen->fillRect(10, 10, 4, 3, kRed), 0);
    // Only the top left pixel of the 3 x 2 bitmap falls on the surface, in its last column and
    // row.
    EXPECT_EQ(screen->blit(bitmap, 799, 599), 0);
    screen->drawLine(0, 0, 3, 3, kBlue);
    screen->present();

    EXPECT_EQ(pixelsOf(screen->surface, kRed), rectPoints(10, 10, 4, 3));
    EXPECT_EQ(pixelsOf(screen->surface, kGreen), rectPoints(799, 599, 1, 1));
    EXPECT_EQ(pixelsOf(screen->surface, kBlue),
              (std::vector<widget_test::Point>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // The bitmap stays with the test; drawing it does not hand it over to the screen.
    SDL_FreeSurface(bitmap);
}

TEST_F(ScreenTest, WithoutAVideoSurfaceNothingIsDrawn) {
    add("a", 0, 0, 10, 10);
    // What a failed video mode leaves; the surface itself still belongs to SDL.
    screen->surface = nullptr;
    SDL_Surface* bitmap = widget_test::makeSurface(3, 2);

    // Widgets are still called, with a null target, so a draw must be able to handle one. Mouse
    // events do not depend on the surface and are dispatched as usual.
    screen->drawAll();
    screen->present();
    EXPECT_NE(screen->fillRect(0, 0, 4, 4, kRed), 0);
    EXPECT_LT(screen->blit(bitmap, 0, 0), 0);
    screen->drawLine(0, 0, 5, 5, kRed);
    screen->mouseDown(5, 5);
    screen->mouseUp(5, 5);
    EXPECT_EQ(actions(log), (Log{"a.draw", "a.press", "a.release", "a.reset"}));
    SDL_FreeSurface(bitmap);
}

TEST_F(ScreenTest, DestructorDeletesEveryWidget) {
    add("a", 0, 0, 1, 1);
    add("b", 0, 0, 1, 1);
    // Gives the destructor a loaded font to deal with besides the widgets.
    screen->setFont(widget_test::kFontPath, 7, 18, 0);
    // Destroys the screen early, while the log can still be checked; the reset in TearDown then
    // finds an empty pointer and does nothing.
    screen.reset();
    EXPECT_EQ(log, (Log{"a.destroyed", "b.destroyed"}));
}

}  // namespace
