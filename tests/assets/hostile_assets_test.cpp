// The assets under hostile or unlucky files: a bitmap header is checked against the size the
// layout needs before SDL allocates anything, a FIFO, a folder or an unreadable file is refused
// at once with the system's reason, and ordinary files load exactly as SDL loads them. Loads
// that must not block or allocate run in a child process with a time limit.
#include "bitmap_file.h"
#include "child_process.h"
#include "demo_startup.h"
#include "file_bytes.h"
#include "scratch_dir.h"
#include "screen.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::RunAs;
using test_support::runInChild;

// Lays damaged, odd or good files in a scratch folder and checks what the bitmap loader, the
// Screen's font slot and the whole start-up make of them. Byte builders make the bitmaps, and one
// shared table of hazards serves the bitmap, font and start-up tests. A refused load runs in a
// child whose exit status tells the result and whose stderr carries the reason; comparisons with
// SDL's own loading run in the test process. A case is set up in a fixed order: ask whether it
// must be skipped, enter a new scratch folder, lay the file, then load it.
void put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        // Lowest byte first, as BMP headers store numbers: 54 over 4 bytes becomes 36 00 00 00 in
        // hex. The caller must keep at + width within the vector, as the index is not checked.
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A BMP with the common 40-byte header claiming width x height at 24 bits, its pixels (as many
// as fit) zero, the whole file size bytes long.
std::vector<std::uint8_t> bmp(std::int32_t width, std::int32_t height, std::size_t size) {
    // The two headers take 14 + 40 = 54 bytes, so a smaller size is raised to 54 and the writes
    // below stay inside the vector.
    std::vector<std::uint8_t> bytes(size < 54 ? 54 : size, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // This field tells the file's true length, so in the cases with missing rows only the sides
    // claim too much.
    put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    put(bytes, 10, 54, 4);
    put(bytes, 14, 40, 4);
    // The cast keeps the bits of a negative number: a height of -24 is stored as E8 FF FF FF,
    // which a BMP reader takes as 24 rows stored top down.
    put(bytes, 18, static_cast<std::uint32_t>(width), 4);
    put(bytes, 22, static_cast<std::uint32_t>(height), 4);
    // One plane of 24 bits per pixel; the compression field behind it stays 0, meaning plain
    // uncompressed rows.
    put(bytes, 26, 1, 2);
    put(bytes, 28, 24, 2);
    return bytes;
}

// The size of a 24-bit BMP of these sides with every row in it.
std::size_t fullSize(std::int32_t width, std::int32_t height) {
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and fill (15 + 3) / 4 *
    // 4 = 16, while 24 pixels take 72 and need no padding. A 24 x 24 bitmap so comes to 54 + 72 *
    // 24 = 1782 bytes.
    const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // A top-down bitmap needs as many bytes as its upright twin, hence the sign is dropped.
    // INT32_MIN must not be passed, because its negation does not fit the type.
    return 54 + row * static_cast<std::size_t>(height < 0 ? -height : height);
}

// Works on its own copy, so the caller's bytes keep their length. A count above the present size
// would append zeros instead of cutting.
std::vector<std::uint8_t> firstBytes(std::vector<std::uint8_t> bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

// The path must also hold from inside a scratch folder, because copyAssets and the writers of good
// files use it there.
std::string assetPath(const char* name) {
    return std::string(PATHDEMO_ASSET_DIR) + "/" + name;
}

// Copies the run folder's nine assets into the working directory.
void copyAssets() {
    for (const char* name : {"arial.ttf", "gbup.bmp", "gbdown.bmp", "boxblack.bmp", "boxgreen.bmp",
                             "boxblue.bmp", "boxwall.bmp", "start.bmp", "goal.bmp"}) {
        // Overwriting lets the copy succeed when a file of that name is already there.
        fs::copy_file(assetPath(name), name, fs::copy_options::overwrite_existing);
    }
}

// What lies at a file's name for one case.
struct Hazard {
    std::string name;
    // The permission case needs an unprivileged user, since root reads a file whatever its mode
    // bits say.
    RunAs who;
    // Gets a bare file name, so the working directory must already be the scratch folder when it
    // is called.
    std::function<void(const char* file)> lay;
    std::string said;  // what the reason must contain
};

void unreadable(const char* file) {
    // Mode 0 takes the read permission from the owner too. A failed ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(chmod(file, 0), 0) << file;
}

// The same refusals for every kind of asset: each file of the case is laid, in turn.
std::vector<Hazard> refusals(const std::function<void(const char*)>& writeGood) {
    // The order matters: the start-up test picks its hazards by index, 1 for the FIFO, 2 for the
    // folder and 3 for the file without read permission.
    return {
        {"missing", RunAs::Self, [](const char* file) { std::remove(file); },
         "No such file or directory"},
        {"a FIFO", RunAs::Self,
         [](const char* file) {
             // mkfifo fails when the name is taken, as it is in the start-up test, where the good
             // assets are copied first. Removing a name that does not exist does no harm here.
             std::remove(file);
             mkfifo(file, 0644);
         },
         "it is a FIFO, not a regular file"},
        {"a folder", RunAs::Self,
         [](const char* file) {
             // The name must be free here too, or no folder could be made in place of a file.
             std::remove(file);
             fs::create_directory(file);
         },
         "it is a folder, not a regular file"},
        {"without read permission", RunAs::Unprivileged,
         [writeGood](const char* file) {
             // The good content goes in before the permission is taken away, so that the missing
             // permission is the one reason left for a refusal. writeGood is captured by value
             // because the returned table outlives the argument it came from.
             writeGood(file);
             unreadable(file);
         },
         "Permission denied"},
    };
}

bool skipped(const Hazard& hazard) {
    const std::string skip = test_support::unprivilegedSkipReason();
    // Only a hazard that needs the unprivileged user can be skipped, and only when there is a
    // reason why that user cannot be had. The printed line keeps the gap visible in the test's
    // output.
    if (hazard.who == RunAs::Unprivileged && !skip.empty()) {
        std::printf("skipped '%s': %s\n", hazard.name.c_str(), skip.c_str());
        return true;
    }
    return false;
}

// Loads file in a child: status 0 with "W x H" when it loaded, 1 with SDL's reason when not.
test_support::ChildOutcome loadInChild(const char* file, widgets::BitmapSize expected,
                                       RunAs who = RunAs::Self) {
    // The value returned by the lambda becomes the child's exit status. A child that crashes or
    // runs into its time limit does not count as exited, which the tests check before they read
    // the status.
    return runInChild(
        [file, expected] {
            SDL_Surface* bitmap = widgets::loadBitmapFile(file, expected);
            if (bitmap == nullptr) {
                // No line end is added, so a test can compare the whole of stderr with the
                // expected reason.
                std::fprintf(stderr, "%s", SDL_GetError());
                return 1;
            }
            std::fprintf(stderr, "%d x %d", bitmap->w, bitmap->h);
            SDL_FreeSurface(bitmap);
            return 0;
        },
        10, who);
}

TEST(HostileBitmaps, HeadersAreCheckedBeforeAnythingIsAllocated) {
    struct Case {
        std::string name;
        const char* file;
        std::vector<std::uint8_t> bytes;
        // An empty size stands for a bitmap whose sides are not known beforehand.
        widgets::BitmapSize expected;
        std::string said;  // the reason, or "W x H" of a bitmap that loads
        bool loads;
    };
    // A full 65535 x 65535 picture would need rows of 196608 bytes, about 12.9 billion bytes in
    // all, while the file holds 118. A 24 x 24 claim in 118 bytes falls short of its 1782. The
    // lowest height, INT32_MIN, must be reported as 2147483648, a value a 32-bit int cannot hold,
    // so the sign has to be dropped in a wider type.
    const Case cases[] = {
        {"a 118-byte file claiming 65535 x 65535",
         "gbup.bmp",
         bmp(65535, 65535, 118),
         {128, 64},
         "gbup.bmp is 65535 x 65535, expected 128 x 64",
         false},
        {"the same of no known size",
         "any.bmp",
         bmp(65535, 65535, 118),
         {},
         "any.bmp is 65535 x 65535, more than a bitmap here may be",
         false},
        {"a known size with its rows missing",
         "goal.bmp",
         bmp(24, 24, 118),
         {24, 24},
         "goal.bmp holds 118 bytes, too few for its 24 x 24 pixels",
         false},
        {"rows missing, no known size",
         "any.bmp",
         bmp(100, 100, 118),
         {},
         "any.bmp holds 118 bytes, too few for its 100 x 100 pixels",
         false},
        {"the lowest height",
         "any.bmp",
         bmp(24, INT32_MIN, 4000),
         {},
         "any.bmp is 24 x 2147483648, more than a bitmap here may be",
         false},
        {"no width", "any.bmp", bmp(0, 24, 4000), {}, "any.bmp is 0 x 24, without pixels", false},
        {"a wrong size in full",
         "boxblue.bmp",
         bmp(48, 48, fullSize(48, 48)),
         {24, 24},
         "boxblue.bmp is 48 x 48, expected 24 x 24",
         false},
        {"not a BMP",
         "start.bmp",
         {'G', 'I', 'F', '8', '9', 'a', 0, 0},
         {24, 24},
         "start.bmp is not a Windows BMP file",
         false},
        {"a header cut short",
         "start.bmp",
         firstBytes(bmp(24, 24, 54), 20),
         {24, 24},
         "start.bmp is not a Windows BMP file",
         false},
        {"a top-down bitmap of the right size",
         "goal.bmp",
         bmp(24, -24, fullSize(24, 24)),
         {24, 24},
         "24 x 24",
         true},
        {"a button of the right size",
         "gbdown.bmp",
         bmp(128, 64, fullSize(128, 64)),
         {128, 64},
         "128 x 64",
         true},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the file of one case out of the next.
        test_support::ScratchDir dir;
        test_support::writeFileBytes(c.file, c.bytes);
        const test_support::ChildOutcome outcome = loadInChild(c.file, c.expected);
        // Without a normal exit there is no status to compare, so the test ends here and describes
        // what became of the child.
        ASSERT_TRUE(outcome.exited) << c.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.status, c.loads ? 0 : 1) << c.name << ": " << outcome.err;
        // Looks for the text inside stderr; the same check covers a refusal's reason and the sides
        // printed for a bitmap that loads.
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << c.name << ": " << outcome.err;
    }
}

TEST(HostileBitmaps, FilesThatAreNoRegularFileOrCannotBeReadAreRefusedWithTheReason) {
    const auto writeGood = [](const char* file) {
        // A complete bitmap of the expected size, so its content gives the loader no ground to
        // refuse it.
        test_support::writeFileBytes(file, bmp(24, 24, fullSize(24, 24)));
    };
    for (const Hazard& hazard : refusals(writeGood)) {
        if (skipped(hazard)) {
            continue;
        }
        test_support::ScratchDir dir;
        test_support::handToUnprivileged(dir.path());
        // The load asks for the same name the hazard was laid under.
        hazard.lay("goal.bmp");
        const test_support::ChildOutcome outcome = loadInChild("goal.bmp", {24, 24}, hazard.who);
        ASSERT_TRUE(outcome.exited) << hazard.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.status, 1) << hazard.name;
        // The whole text must match, so nothing may be written to stderr beside the reason.
        EXPECT_EQ(outcome.err, hazard.said) << hazard.name;
    }
}

void expectSameSurface(SDL_Surface* got, SDL_Surface* expected, const std::string& what) {
    // A failed ASSERT returns from this helper only. The callers then free both surfaces, which is
    // fine for a null one, as SDL_FreeSurface ignores null.
    ASSERT_NE(got, nullptr) << what << ": " << SDL_GetError();
    ASSERT_NE(expected, nullptr) << what;
    ASSERT_EQ(got->w, expected->w) << what;
    ASSERT_EQ(got->h, expected->h) << what;
    EXPECT_EQ(got->format->BitsPerPixel, expected->format->BitsPerPixel) << what;
    EXPECT_EQ(got->format->Rmask, expected->format->Rmask) << what;
    EXPECT_EQ(got->format->Gmask, expected->format->Gmask) << what;
    EXPECT_EQ(got->format->Bmask, expected->format->Bmask) << what;
    EXPECT_EQ(got->format->Amask, expected->format->Amask) << what;
    // Counts the bytes that belong to pixels. The pitch can be larger, and the padding behind a
    // row has no defined content, so it is left out. For 8-bit surfaces, such as shaded text, the
    // bytes compared are palette indices.
    const std::size_t rowBytes =
        static_cast<std::size_t>(got->w) * static_cast<std::size_t>(got->format->BytesPerPixel);
    for (int y = 0; y < got->h; ++y) {
        // Each surface steps by its own pitch, as two surfaces of equal width need not share one.
        const auto* a = static_cast<const std::uint8_t*>(got->pixels) + y * got->pitch;
        const auto* b = static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch;
        ASSERT_EQ(std::memcmp(a, b, rowBytes), 0) << what << ": row " << y;
    }
}

TEST(HostileBitmaps, OrdinaryBitmapsLoadExactlyAsSdlLoadsThem) {
    struct Case {
        const char* file;
        widgets::BitmapSize expected;
    };
    // The last entry loads a button bitmap again with no size expected, which must give the same
    // picture.
    const Case cases[] = {
        {"gbup.bmp", {128, 64}},    {"gbdown.bmp", {128, 64}}, {"boxblack.bmp", {24, 24}},
        {"boxgreen.bmp", {24, 24}}, {"boxblue.bmp", {24, 24}}, {"boxwall.bmp", {24, 24}},
        {"start.bmp", {24, 24}},    {"goal.bmp", {24, 24}},    {"gbup.bmp", {}},
    };
    for (const Case& c : cases) {
        const std::string path = assetPath(c.file);
        SDL_Surface* ours = widgets::loadBitmapFile(path.c_str(), c.expected);
        SDL_Surface* sdls = SDL_LoadBMP(path.c_str());
        expectSameSurface(ours, sdls, c.file);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
    // A bitmap stored top down, in a folder of its own.
    test_support::ScratchDir dir;
    std::vector<std::uint8_t> topDown = bmp(24, -24, fullSize(24, 24));
    // Starts behind the headers. A row is 72 bytes, so the pattern shifts by 72 * 13 = 936, or 168
    // modulo 256, from row to row; a picture loaded upside down would therefore not match.
    for (std::size_t i = 54; i < topDown.size(); ++i) {
        topDown[i] = static_cast<std::uint8_t>(i * 13);
    }
    test_support::writeFileBytes("top.bmp", topDown);
    SDL_Surface* ours = widgets::loadBitmapFile("top.bmp", {24, 24});
    SDL_Surface* sdls = SDL_LoadBMP("top.bmp");
    expectSameSurface(ours, sdls, "top-down bitmap");
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
}

// Opens file as the demos' font in a child with its own headless SDL: status 0 when the slot
// holds a font, 1 with SDL's reason when it stays empty.
test_support::ChildOutcome openFontInChild(const char* file, RunAs who) {
    return runInChild(
        [file] {
            // Status 2 keeps a failed set-up apart from a refused font, which gives 1. Both
            // libraries must be up before the Screen is made and a font is opened.
            if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
                return 2;
            }
            Screen screen(800, 600, 4, Colour{255, 255, 255, 0});
            screen.setFont(file, 0, 18, TTF_STYLE_NORMAL);
            // The slot itself is read to learn whether the font was opened.
            if (screen.fonts[0] == nullptr) {
                std::fprintf(stderr, "%s", SDL_GetError());
                return 1;
            }
            return 0;
        },
        10, who);
}

TEST(HostileFonts, FilesThatAreNoRegularFileOrCannotBeReadAreRefusedWithTheReason) {
    const auto writeGood = [](const char* file) {
        // Copies the real font, so that only its mode bits stand in the way in the permission
        // case.
        fs::copy_file(assetPath("arial.ttf"), file, fs::copy_options::overwrite_existing);
    };
    for (const Hazard& hazard : refusals(writeGood)) {
        if (skipped(hazard)) {
            continue;
        }
        test_support::ScratchDir dir;
        test_support::handToUnprivileged(dir.path());
        hazard.lay("arial.ttf");
        const test_support::ChildOutcome outcome = openFontInChild("arial.ttf", hazard.who);
        ASSERT_TRUE(outcome.exited) << hazard.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.status, 1) << hazard.name;
        EXPECT_EQ(outcome.err, hazard.said) << hazard.name;
    }
}

TEST(HostileFonts, AFileThatIsNoFontIsRefusedWithWhatIsWrongWithIt) {
    const std::vector<std::uint8_t> font = test_support::readFileBytes(assetPath("arial.ttf"));
    // Guards the two uses below: the loop writes 4096 bytes and one case takes the first 5000.
    ASSERT_GT(font.size(), 5000u);
    std::vector<std::uint8_t> scrambled = font;
    for (std::size_t i = 0; i < 4096; ++i) {
        // Overwrites only the front of the file with a running pattern (11, 48, 85 and so on); the
        // length stays that of the real font.
        scrambled[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    const std::string notAFont =
        "it is not a font SDL_ttf can read: damaged, cut short or of another format";
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string said;
    } cases[] = {
        {"an empty file", {}, "it is empty, not a font"},
        {"a text file", std::vector<std::uint8_t>(100, 'x'), notAFont},
        {"the first 5000 bytes of the font", {font.begin(), font.begin() + 5000}, notAFont},
        {"the font with its tables scrambled", scrambled, notAFont},
    };
    // The empty file has a reason of its own, and the three others share one text.
    for (const auto& c : cases) {
        test_support::ScratchDir dir;
        test_support::writeFileBytes("arial.ttf", c.bytes);
        const test_support::ChildOutcome outcome = openFontInChild("arial.ttf", RunAs::Self);
        ASSERT_TRUE(outcome.exited) << c.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_EQ(outcome.err, c.said) << c.name;
    }
}

TEST(HostileFonts, TheFontReadFromMemoryDrawsAsTheFontOpenedByName) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The Screen lives in an inner block, so it is destroyed before TTF_Quit and SDL_Quit take
        // away the libraries it uses.
        Screen screen(800, 600, 4, Colour{255, 255, 255, 0});
        const std::string path = assetPath("arial.ttf");
        screen.setFont(path.c_str(), 3, 18, TTF_STYLE_BOLD);
        ASSERT_NE(screen.fonts[3], nullptr) << SDL_GetError();
        TTF_Font* byName = TTF_OpenFont(path.c_str(), 18);
        ASSERT_NE(byName, nullptr);
        // TTF_OpenFont gives a font in normal style, so bold has to be set here to match the style
        // passed to setFont.
        TTF_SetFontStyle(byName, TTF_STYLE_BOLD);
        const SDL_Color black{0, 0, 0, 0};
        const SDL_Color white{255, 255, 255, 0};
        for (const char* text : {"Go!", "Slower", "Faster", "Clear"}) {
            SDL_Surface* ours = TTF_RenderText_Shaded(screen.fonts[3], text, black, white);
            SDL_Surface* theirs = TTF_RenderText_Shaded(byName, text, black, white);
            // Equal sizes and equal pixel bytes show that both fonts draw the label alike.
            expectSameSurface(ours, theirs, text);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(theirs);
        }
        TTF_CloseFont(byName);
    }
    TTF_Quit();
    SDL_Quit();
}

// The whole start-up of a demo with one asset laid hostile: one line naming the file and why.
TEST(HostileAssets, StartUpEndsWithOneLineNamingTheFileAndTheReason) {
    struct Case {
        const char* file;
        Hazard hazard;
    };
    const auto writeBitmap = [](const char* file) {
        // Copies the asset of the same name, so in spite of its name it also serves the cases for
        // arial.ttf.
        fs::copy_file(assetPath(file), file, fs::copy_options::overwrite_existing);
    };
    const std::vector<Hazard> refused = refusals(writeBitmap);
    const Hazard huge{
        "65535 x 65535", RunAs::Self,
        [](const char* file) { test_support::writeFileBytes(file, bmp(65535, 65535, 118)); },
        "gbup.bmp is 65535 x 65535, expected 128 x 64"};
    const Hazard wrongSize{
        "48 x 48", RunAs::Self,
        [](const char* file) { test_support::writeFileBytes(file, bmp(48, 48, fullSize(48, 48))); },
        "boxblue.bmp is 48 x 48, expected 24 x 24"};
    // The numbers index the table of refusals: 1 is the FIFO, 2 the folder, 3 the file without
    // read permission.
    const Case cases[] = {
        {"arial.ttf", refused[3]},  {"arial.ttf", refused[1]},   {"gbup.bmp", huge},
        {"gbdown.bmp", refused[3]}, {"goal.bmp", refused[1]},    {"start.bmp", refused[2]},
        {"boxblue.bmp", wrongSize}, {"boxwall.bmp", refused[3]},
    };
    for (const Case& c : cases) {
        if (skipped(c.hazard)) {
            continue;
        }
        const std::string what = std::string(c.file) + " " + c.hazard.name;
        test_support::ScratchDir dir;
        test_support::handToUnprivileged(dir.path());
        // The good assets must be copied before the hazard is laid, or the copy would replace it.
        // With the others good, the laid file is the one that start-up has to name.
        copyAssets();
        c.hazard.lay(c.file);
        const test_support::ChildOutcome outcome =
            runInChild([] { return demo::startDemo("astar_demo") ? 0 : 1; }, 10, c.hazard.who);
        ASSERT_TRUE(outcome.exited) << what << ": " << outcome.describe();
        EXPECT_EQ(outcome.status, 1) << what;
        // Compares the whole of stderr, line end included. For goal.bmp as a FIFO it reads:
        // astar_demo: cannot load 'goal.bmp' from the working directory: it is a FIFO, not a
        // regular file.
        EXPECT_EQ(outcome.err, std::string("astar_demo: cannot load '") + c.file +
                                   "' from the working directory: " + c.hazard.said + "\n")
            << what;
    }
}

}  // namespace
