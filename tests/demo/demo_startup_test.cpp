// Start-up failures: each missing or unreadable asset, and SDL that cannot start, gives one
// line on stderr naming the cause and the file, and start-up gives up having undone its work.
#include "demo_startup.h"

#include "demo_fixture.h"
#include "demo_view.h"
#include "file_bytes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Breaks one asset or the video driver, attempts start-up with both output streams captured, then
// checks the message and the state left behind. damage() spoils a file by its relative name,
// start() makes one attempt and returns an Outcome, and expectUndone() looks at the globals and at
// SDL itself. The tests share the process-wide demoScreen, cellBitmaps and SDL, so the fixture
// resets program state around each test and start() shuts down an attempt that succeeded.
enum class Damage { Missing, Truncated, CutInTheHeader, NotABitmap, NotAFont };

const char* describe(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "missing";
        case Damage::Truncated:
            return "truncated in its pixels";
        case Damage::CutInTheHeader:
            return "cut in its header";
        case Damage::NotABitmap:
            return "not a bitmap";
        default:
            return "not a font";
    }
}

// Returns void because the ASSERT macros leave the enclosing function with a plain return. They
// end only this function, so the calling test runs on after a failure here.
void damage(const char* file, Damage how) {
    switch (how) {
        case Damage::Missing:
            ASSERT_EQ(std::remove(file), 0) << file;
            break;
        case Damage::Truncated:
            // The 54-byte header and a few rows of pixels.
            demo_test::AssetDirectory::truncateFile(file, 54 + 300);
            break;
        case Damage::CutInTheHeader:
            // Twenty bytes end inside the 54-byte header, partway through the image width, so no
            // pixel data is left at all.
            demo_test::AssetDirectory::truncateFile(file, 20);
            break;
        case Damage::NotABitmap:
        // Both kinds write the same text, which is neither a bitmap nor a font; they differ only
        // in what describe() prints.
        case Damage::NotAFont:
            ASSERT_TRUE(test_support::writeFileText(file, "this is plain text, not an asset\n"));
            break;
    }
}

struct Outcome {
    bool started;
    std::string out;
    std::string err;
};

Outcome start() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = demo::startDemo("astar_demo");
    // The braces evaluate left to right, and each call ends its capture. Both must end here,
    // before a later start() opens new ones, and before shutdown, whose output is therefore not
    // part of the Outcome.
    Outcome outcome{started, testing::internal::GetCapturedStdout(),
                    testing::internal::GetCapturedStderr()};
    // A failed attempt is not shut down, so expectUndone() sees what start-up itself left.
    if (started) {
        demo::shutdownDemo();
    }
    return outcome;
}

class DemoStartup : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
    }
    void TearDown() override {
        assets_.reset();
        demo_test::resetProgramState();
    }

    // Start-up gave up and left nothing behind: no Screen, no bitmaps, SDL stopped.
    static void expectUndone(const std::string& what) {
        EXPECT_EQ(demoScreen, nullptr) << what;
        for (SDL_Surface* bitmap : {cellBitmaps.walkable, cellBitmaps.open, cellBitmaps.closed,
                                    cellBitmaps.wall, cellBitmaps.start, cellBitmaps.goal}) {
            EXPECT_EQ(bitmap, nullptr) << what;
        }
        // SDL_WasInit returns the running subsystems among those asked about, so 0 means video is
        // stopped.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << what;
    }

private:
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

// All cases share one asset directory, so each must restore its file before the next: a leftover
// fault could be reported in place of the new one.
TEST_F(DemoStartup, EveryUnloadableAssetGivesOneLineNamingIt) {
    struct Case {
        const char* file;
        Damage how;
    };
    const Case cases[] = {
        {"arial.ttf", Damage::Missing},      {"arial.ttf", Damage::NotAFont},
        {"gbup.bmp", Damage::Missing},       {"gbup.bmp", Damage::Truncated},
        {"gbdown.bmp", Damage::NotABitmap},  {"gbdown.bmp", Damage::CutInTheHeader},
        {"boxblack.bmp", Damage::Missing},   {"boxgreen.bmp", Damage::Truncated},
        {"boxblue.bmp", Damage::NotABitmap}, {"boxwall.bmp", Damage::CutInTheHeader},
        {"start.bmp", Damage::Missing},      {"goal.bmp", Damage::Truncated},
        {"goal.bmp", Damage::NotABitmap},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + " " + describe(c.how);
        damage(c.file, c.how);
        const Outcome outcome = start();
        EXPECT_FALSE(outcome.started) << what;
        const std::string prefix =
            std::string("astar_demo: cannot load '") + c.file + "' from the working directory: ";
        EXPECT_EQ(outcome.err.compare(0, prefix.size(), prefix), 0) << what << ": " << outcome.err;
        // The 1 stands for the newline, so at least one character of reason must follow the
        // prefix.
        EXPECT_GT(outcome.err.size(), prefix.size() + 1) << what << ": SDL's reason follows";
        // The first newline must be the last character. An empty text would pass this check alone,
        // since npos equals size() - 1 wrapped round, but the prefix check rules that out.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << what << ": one line";
        EXPECT_EQ(outcome.out, "") << what;
        expectUndone(what);

        // Put the file back: start-up then succeeds, so it undid its first attempt fully.
        if (std::string(c.file) == "arial.ttf") {
            demo_test::AssetDirectory::copyFont();
        } else {
            for (const demo_test::AssetFile& file : demo_test::kBitmapFiles) {
                if (std::string(file.name) == c.file) {
                    demo_test::AssetDirectory::writeBitmap(file);
                }
            }
        }
        const Outcome again = start();
        EXPECT_TRUE(again.started) << what << " restored: " << again.err;
        EXPECT_EQ(again.err, "") << what;
    }
}

TEST_F(DemoStartup, VideoThatCannotStartGivesOneLine) {
    const char* const previous = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const Outcome outcome = start();
    // Restored before the checks. An unset variable is unset again rather than left as an empty
    // string.
    if (previous != nullptr) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_FALSE(outcome.started);
    const std::string prefix = "astar_demo: cannot start SDL: ";
    EXPECT_EQ(outcome.err.compare(0, prefix.size(), prefix), 0) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    expectUndone("no video driver");
}

TEST_F(DemoStartup, ProgramNameLeadsTheLine) {
    std::remove("boxwall.bmp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(demo::startDemo("simple_heuristic_demo"));
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(err.rfind("simple_heuristic_demo: cannot load 'boxwall.bmp'", 0), 0u) << err;
}

}  // namespace
