// The two rules that tell a program it has no display to open a window on: before SDL starts,
// from the environment; after, from the driver SDL chose.
#include "display_check.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheck, BeforeStartNoDisplayMeansNothingNamedAtAll) {
    struct Case {
        const char* videoDriver;
        const char* display;
        const char* waylandDisplay;
        bool missing;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", "", "", true},  // set but empty names nothing either
        {nullptr, ":0", nullptr, false},
        {nullptr, nullptr, "wayland-0", false},
        {"dummy", nullptr, nullptr, false},   // the tests' windowless driver, asked for
        {"kmsdrm", nullptr, nullptr, false},  // a console's screen, asked for
        {"x11", nullptr, nullptr, false},     // SDL itself reports that it cannot start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::noDisplayNamed(c.videoDriver, c.display, c.waylandDisplay), c.missing)
            << (c.videoDriver ? c.videoDriver : "(unset)") << " / "
            << (c.display ? c.display : "(unset)") << " / "
            << (c.waylandDisplay ? c.waylandDisplay : "(unset)");
    }
}

TEST(DisplayCheck, AfterStartAWindowlessDriverCountsOnlyWhenAskedForByName) {
    struct Case {
        const char* chosen;
        const char* videoDriver;
        bool missing;
    };
    const Case cases[] = {
        {"x11", nullptr, false},
        {"wayland", nullptr, false},
        {"offscreen", nullptr, true},  // what SDL2 falls back to
        {"caca", nullptr, true},       // the classic library's terminal pictures
        {"aalib", "", true},
        {"dummy", nullptr, true},
        {"dummy", "dummy", false},
        {"dummy", "DUMMY", false},  // SDL compares driver names without case
        {"offscreen", "x11,offscreen", false},
        {"offscreen", "x11", true},
        {"offscreen", "offscreenx", true},
        {"offscreen", "off", true},
        {"", nullptr, false},  // no name: nothing to judge by
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::windowlessDriverUnasked(c.chosen, c.videoDriver), c.missing)
            << c.chosen << " with SDL_VIDEODRIVER " << (c.videoDriver ? c.videoDriver : "unset");
    }
}

}  // namespace
