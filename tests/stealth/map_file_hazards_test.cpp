// The map file when what lies at "map" or beside it is hostile or unlucky: a file that cannot
// be read, another user's link or a map another session saved is never saved over, links and
// FIFOs neither redirect nor stall the save, a symlinked map is saved into its target,
// permission bits survive (special bits do not), and a folder that refuses the save fails it
// with one line. Cases that must not block run in a child process with a time limit.
#include "terrain_map.h"

#include "child_process.h"
#include "file_bytes.h"
#include "grid.h"
#include "map_image.h"
#include "scratch_dir.h"
#include "stealth_state.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::RunAs;
using test_support::runInChild;

// The painted cell of every session here.
constexpr std::int32_t kPaintX = 7;
constexpr std::int32_t kPaintY = 3;

// A map image whose every byte differs from its neighbours', so any change shows.
std::vector<std::uint8_t> oldImage() {
    std::vector<std::uint8_t> bytes(kMapFileBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast keeps the low eight bits: byte 0 is 3, byte 1 is 10, byte 36 is 255 and byte 37
        // wraps from 262 to 6. Neighbours are always 7 apart modulo 256.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

// A session: the map is loaded, one wall painted and the map saved; the result is the
// process status the program would end with.
int loadPaintAndSave() {
    // Loading has to come first: the paint goes on top of what was loaded, and what the load found
    // at "map" decides where saveMap may write. A session saved beside the map still counts as
    // success and gives 0.
    loadMap();
    terrainMap.at(kPaintX, kPaintY).walkable = 0;
    terrainMap.at(kPaintX, kPaintY).terrainCost = 24.0f;
    return saveMap() ? 0 : 1;
}

// The image that session saves when it started from the given one.
std::vector<std::uint8_t> paintedImage(std::vector<std::uint8_t> image) {
    Grid grid(kMapWidth, kMapHeight);
    // The image is laid over the cells as raw memory, so it must not be longer than the cell
    // array; the copy itself checks nothing.
    std::copy(image.begin(), image.end(), reinterpret_cast<std::uint8_t*>(grid.cells));
    // These two assignments repeat the paint in loadPaintAndSave and in the session of the
    // changed-map test. All three must stay alike, or the expected images no longer match what is
    // saved.
    grid.at(kPaintX, kPaintY).walkable = 0;
    grid.at(kPaintX, kPaintY).terrainCost = 24.0f;
    return test_support::mapImageOf(grid);
}

// Lists the session files in the working directory, which is the scratch folder while a test has
// one.
std::vector<std::string> unsavedFiles() {
    std::vector<std::string> found;
    for (const std::string& name : test_support::namesIn(".")) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind("map.unsaved-", 0) == 0) {
            found.push_back(name);
        }
    }
    return found;
}

// Splits captured stderr into rows. A final newline adds no empty row, so "a\nb\n" gives two rows
// and empty text gives none, but an empty line in the middle is kept. The tests count on this when
// they check how many messages a session printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos and the length is far too large; substr
        // cuts it off at the end of the text.
        result.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
}

// Gives the nine permission bits together with setuid, setgid and sticky. stat follows links, so
// for a symlink these would be the bits of its target. A stat that fails is recorded as a test
// failure, but the caller goes on.
mode_t permissionBits(const char* path) {
    struct stat status {};
    EXPECT_EQ(stat(path, &status), 0) << path;
    return status.st_mode & 07777;
}

// Modes are compared as octal text so that a failure reads like a chmod argument, "0644" and not
// 420. The values passed here have at most four octal digits, which fit the buffer with room for
// the terminator.
std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// Each case puts something unreadable at "map" in a fresh folder and runs one whole session there.
// The session must succeed, leave "map" alone, print one line for the load and one for the save,
// and put its map in a single file beside it.
TEST(MapFileHazards, AnUnreadableMapIsLeftAsItIsAndTheSessionIsSavedBesideIt) {
    struct Case {
        std::string name;
        RunAs who;
        std::function<void()> lay;        // puts the hostile "map" in place
        std::string reason;               // what the first line gives as the cause
        std::function<bool()> untouched;  // "map" is still what lay put there
    };
    const std::vector<std::uint8_t> old = oldImage();
    const Case cases[] = {
        {"another user's map with mode 000", RunAs::Unprivileged,
         [&] {
             test_support::writeFileBytes("map", old);
             chmod("map", 0);
         },
         "Permission denied",
         [&] {
             // Given back its read permission first, since the tests may run unprivileged.
             return permissionBits("map") == 0 && chmod("map", 0600) == 0 &&
                    test_support::readFileBytes("map") == old;
         }},
        {"a symbolic link loop", RunAs::Self,
         [] {
             // create_symlink takes the target first, so "map" names "loop" and the next line
             // makes "loop" name "map". Opening either one can never reach a file.
             fs::create_symlink("loop", "map");
             fs::create_symlink("map", "loop");
         },
         "Too many levels of symbolic links",
         [] { return fs::read_symlink("map") == "loop" && fs::read_symlink("loop") == "map"; }},
        {"a FIFO", RunAs::Self, [] { mkfifo("map", 0600); }, "it is a FIFO, not a regular file",
         [] { return fs::is_fifo(fs::symlink_status("map")); }},
        {"a folder", RunAs::Self, [] { fs::create_directory("map"); },
         "it is a folder, not a regular file",
         [] { return fs::is_directory(fs::symlink_status("map")) && fs::is_empty("map"); }},
    };
    // Mode 000 does not stop root from reading, so that case needs a session without privileges.
    // Where none can be had, only that case is skipped and the others still run.
    const std::string skip = test_support::unprivilegedSkipReason();
    for (const Case& c : cases) {
        if (c.who == RunAs::Unprivileged && !skip.empty()) {
            std::printf("skipped '%s': %s\n", c.name.c_str(), skip.c_str());
            continue;
        }
        test_support::ScratchDir dir;
        // The session has to create its file in this folder even when it runs as another user.
        test_support::handToUnprivileged(dir.path());
        // The parent lays the file, so when the tests run as root the file belongs to root and not
        // to the session's user.
        c.lay();
        // Opening a FIFO to read normally waits for a writer, and none ever comes here. The limit
        // turns such a wait into a failed case instead of a test run that hangs.
        const test_support::ChildOutcome outcome = runInChild(loadPaintAndSave, 10, c.who);
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << c.name << ": " << outcome.describe();
        EXPECT_TRUE(c.untouched()) << c.name;
        const std::vector<std::string> said = lines(outcome.err);
        // This must be an ASSERT, as the checks below index both rows.
        ASSERT_EQ(said.size(), 2u) << c.name << ": " << outcome.err;
        EXPECT_NE(said[0].find("cannot read 'map': " + c.reason), std::string::npos)
            << c.name << ": " << said[0];
        const std::vector<std::string> unsaved = unsavedFiles();
        ASSERT_EQ(unsaved.size(), 1u) << c.name;
        EXPECT_NE(said[1].find("'map' could not be read at start and is left as it is"),
                  std::string::npos)
            << c.name << ": " << said[1];
        EXPECT_NE(said[1].find("saved in '" + unsaved[0] + "'"), std::string::npos)
            << c.name << ": " << said[1];
        // The expected start is the blank map: nothing of what lay at "map" may have reached the
        // session, only its painted wall.
        EXPECT_EQ(test_support::readFileBytes(unsaved[0]),
                  paintedImage(test_support::blankMapImage()))
            << c.name;
    }
}

// Whether the session went to one file of its own beside the map, holding its map and named
// in the last line on stderr with the reason why.
bool savedBesideOnce(const std::vector<std::string>& said, const std::string& why,
                     const std::vector<std::uint8_t>& session, std::string& problem) {
    // Problems are handed back as text instead of being asserted here, so that the caller can put
    // the name of its case in front.
    const std::vector<std::string> unsaved = unsavedFiles();
    if (unsaved.size() != 1) {
        problem = std::to_string(unsaved.size()) + " session files beside the map";
        return false;
    }
    const std::string expected = "'map' " + why +
                                 " and is left as it is; this session's map is saved in '" +
                                 unsaved[0] + "'";
    // The text is searched for and not compared whole, since the program puts its own name before
    // it. The check for no rows at all has to come first, because back() needs at least one.
    if (said.empty() || said.back().find(expected) == std::string::npos) {
        problem = "the last line does not say: " + expected;
        return false;
    }
    if (test_support::readFileBytes(unsaved[0]) != session) {
        problem = unsaved[0] + " does not hold the session's map";
        return false;
    }
    return true;
}

// The rows fit one rule: a link at "map" is followed when its owner is the session's user, root,
// or the owner of the file it names. In the first row the link is a third user's and the notes are
// the session's own, so none of these holds. In the third row root follows a user's link because
// the target is that same user's.
TEST(MapFileHazards, ALinkAnotherUserPlantedIsNeitherReadNorSavedThrough) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "planting a link as another user needs root";
    }
    uid_t nobody = 0;
    gid_t nobodyGroup = 0;
    std::string whyNot;
    if (!test_support::unprivilegedUser(nobody, nobodyGroup, whyNot)) {
        GTEST_SKIP() << whyNot;
    }
    struct Case {
        std::string name;
        RunAs who;          // whose session it is
        uid_t linkOwner;    // who planted "map -> notes"
        uid_t targetOwner;  // whose "notes" it is
        bool followed;
    };
    // A user with no name here, neither nobody nor root.
    const uid_t other = nobody + 1000;
    const Case cases[] = {
        {"another user's link to the user's notes", RunAs::Unprivileged, other, nobody, false},
        {"as root, a user's link to root's file", RunAs::Self, nobody, 0, false},
        {"as root, a user's link to that user's own file", RunAs::Self, nobody, nobody, true},
        {"the user's own link", RunAs::Unprivileged, nobody, nobody, true},
        {"root's link, as the system's are", RunAs::Unprivileged, 0, nobody, true},
    };
    const std::vector<std::uint8_t> notes(1000, 'n');
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        test_support::handToUnprivileged(dir.path());
        // A followed link must lead to a real map image, since the session loads it and paints on
        // it. Where the link is refused, the notes can be anything, as they must come back byte
        // for byte.
        const std::vector<std::uint8_t> before = c.followed ? oldImage() : notes;
        test_support::writeFileBytes("notes", before);
        // The target gets its owner before the link exists. The link then needs lchown, because
        // chown would go through it and change the owner of the notes instead.
        ASSERT_EQ(chown("notes", c.targetOwner, nobodyGroup), 0);
        fs::create_symlink("notes", "map");
        ASSERT_EQ(lchown("map", c.linkOwner, nobodyGroup), 0);
        const test_support::ChildOutcome outcome = runInChild(loadPaintAndSave, 10, c.who);
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << c.name << ": " << outcome.describe();
        // Saving must not put a regular file in place of the link, whether or not the link was
        // followed.
        EXPECT_TRUE(fs::is_symlink("map")) << c.name;
        if (c.followed) {
            EXPECT_EQ(outcome.err, "") << c.name;
            EXPECT_EQ(test_support::readFileBytes("notes"), paintedImage(oldImage())) << c.name;
            EXPECT_TRUE(unsavedFiles().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(test_support::readFileBytes("notes"), notes) << c.name;
        const std::vector<std::string> said = lines(outcome.err);
        ASSERT_EQ(said.size(), 2u) << c.name << ": " << outcome.err;
        EXPECT_NE(said[0].find("cannot read 'map': the link 'map' is another user's and names a "
                               "file not theirs, so it is not followed"),
                  std::string::npos)
            << c.name << ": " << said[0];
        std::string problem;
        // The session starts from the blank map here, which shows that the refused link was not
        // read either.
        EXPECT_TRUE(savedBesideOnce(said, "could not be read at start",
                                    paintedImage(test_support::blankMapImage()), problem))
            << c.name << ": " << problem;
    }
}

// Each case does something to "map" between one session's load and its save. If someone else
// changed or made the file, it stays as they left it and the session goes to a file beside it. If
// the file is gone, untouched or was last saved by this same session, the save goes to "map"
// without a word.
TEST(MapFileHazards, AMapChangedByAnotherSessionIsLeftAndThisSessionSavedBesideIt) {
    struct Case {
        std::string name;
        bool mapAtStart;
        // What the other program does between this session's load and its save.
        std::function<void()> meanwhile;
        std::vector<std::uint8_t> afterwards;  // what "map" then holds; empty: nothing
        std::string why;                       // empty: the save goes to "map" as ever
    };
    const std::vector<std::uint8_t> old = oldImage();
    const std::vector<std::uint8_t> other(kMapFileBytes, 0x11);
    std::vector<std::uint8_t> edited = old;
    // Only the first byte changes, from 3 to 0x5a, and the length stays the same, so the size of
    // the file cannot give the edit away.
    edited[0] = 0x5a;
    const Case cases[] = {
        {"another session saved its map over it", true,
         [&] {
             // The new map is written under another name and renamed into place, so "map" becomes
             // a different file and not the old one with new contents.
             test_support::writeFileBytes("other", other);
             rename("other", "map");
         },
         other, "changed since this session loaded it"},
        {"it was edited in place", true,
         [&] {
             test_support::writeFileBytes("map", edited);
             // Later than the load by more than a coarse clock's step.
             const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
             utimensat(AT_FDCWD, "map", later, 0);
         },
         edited, "changed since this session loaded it"},
        {"another session made one where there was none", false,
         [&] { test_support::writeFileBytes("map", other); }, other,
         "was made since this session started"},
        {"it was removed", true, [] { unlink("map"); }, {}, ""},
        // The web page saves whenever it is hidden; the session's own save is no stranger's.
        {"this session saved it before", true, [] { saveMap(); }, {}, ""},
        {"this session saved it before, where there was none", false, [] { saveMap(); }, {}, ""},
        {"nothing happened", true, [] {}, old, ""},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        if (c.mapAtStart) {
            test_support::writeFileBytes("map", old);
        }
        // The interference runs inside the child, between load and save. That is what makes the
        // saveMap cases a save by the same session and not by a stranger.
        const test_support::ChildOutcome outcome = runInChild([&] {
            loadMap();
            c.meanwhile();
            // Painting comes after the interference, so an earlier save by this session lacks the
            // wall. Finding the wall in "map" afterwards proves that the second save went through
            // as well.
            terrainMap.at(kPaintX, kPaintY).walkable = 0;
            terrainMap.at(kPaintX, kPaintY).terrainCost = 24.0f;
            return saveMap() ? 0 : 1;
        });
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << c.name << ": " << outcome.describe();
        // The expected map is built on what was there at the start, never on what another program
        // wrote in the meantime.
        const std::vector<std::uint8_t> session =
            paintedImage(c.mapAtStart ? old : test_support::blankMapImage());
        // With no reason given, "map" must hold the session's own image. The afterwards field is
        // not looked at in these cases.
        if (c.why.empty()) {
            EXPECT_EQ(outcome.err, "") << c.name;
            EXPECT_EQ(test_support::readFileBytes("map"), session) << c.name;
            EXPECT_TRUE(unsavedFiles().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(test_support::readFileBytes("map"), c.afterwards) << c.name;
        const std::vector<std::string> said = lines(outcome.err);
        // The load went well, so there is only the line from the save, unlike the two lines for a
        // map that could not be read.
        EXPECT_EQ(said.size(), 1u) << c.name << ": " << outcome.err;
        std::string problem;
        EXPECT_TRUE(savedBesideOnce(said, c.why, session, problem)) << c.name << ": " << problem;
    }
}

TEST(MapFileHazards, EverySessionOfAnUnreadableMapGetsAFileOfItsOwn) {
    test_support::ScratchDir dir;
    // A folder at "map" can be neither read as a map nor saved over, so each session is sent to a
    // file beside it.
    fs::create_directory("map");
    for (int session = 0; session < 3; ++session) {
        const test_support::ChildOutcome outcome = runInChild(loadPaintAndSave);
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << outcome.describe();
    }
    // Sessions within one second share the time in the name and are told apart by a number.
    const std::vector<std::string> unsaved = unsavedFiles();
    // All three sessions paint the same wall and save the same bytes, so it is this count that
    // shows no session replaced another's file. The loop below shows that each file is complete.
    ASSERT_EQ(unsaved.size(), 3u);
    for (const std::string& name : unsaved) {
        EXPECT_EQ(test_support::readFileBytes(name), paintedImage(test_support::blankMapImage()))
            << name;
    }
}

// A save must not use the fixed name "map.tmp". Following a link there would overwrite the victim
// file, and opening a FIFO there to write could wait for a reader that never comes. In both cases
// the save must reach "map" as usual and say nothing.
TEST(MapFileHazards, WhatLiesAtTheOldTemporaryNameIsNeitherFollowedNorWaitedFor) {
    struct Case {
        std::string name;
        std::function<void()> lay;
        std::function<bool()> untouched;
    };
    const std::vector<std::uint8_t> victim(100, 0x42);
    const Case cases[] = {
        {"a link to another file", [] { fs::create_symlink("victim", "map.tmp"); },
         [] { return fs::read_symlink("map.tmp") == "victim"; }},
        {"a FIFO", [] { mkfifo("map.tmp", 0600); },
         [] { return fs::is_fifo(fs::symlink_status("map.tmp")); }},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        test_support::writeFileBytes("map", oldImage());
        test_support::writeFileBytes("victim", victim);
        c.lay();
        const test_support::ChildOutcome outcome = runInChild(loadPaintAndSave);
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << c.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.err, "") << c.name;
        EXPECT_TRUE(c.untouched()) << c.name;
        EXPECT_EQ(test_support::readFileBytes("victim"), victim) << c.name;
        // symlink_status does not follow links, so "map" itself must be the regular file and not a
        // link that was moved into its place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("map"))) << c.name;
        EXPECT_EQ(test_support::readFileBytes("map"), paintedImage(oldImage())) << c.name;
        // The whole folder is compared, so a leftover temporary file or an unexpected session file
        // also fails the case.
        EXPECT_EQ(test_support::namesIn("."),
                  (std::vector<std::string>{"map", "map.tmp", "victim"}))
            << c.name;
    }
}

// The save must find the end of the chain of links and write there, leaving each link as it was.
TEST(MapFileHazards, ASymlinkedMapIsSavedIntoItsTargetAndStaysALink) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, what it names
        std::string target;                                      // the file that gets the map
        bool targetExists;
    };
    // In the fourth case "map" names "maps/hop", which names "real". That name counts from the
    // folder of the link holding it, so the target is "maps/real"; taken from the working folder
    // it would be a stray "real" beside "map". A leading "@" stands for the scratch folder, whose
    // path is known only while the test runs.
    const Case cases[] = {
        {"in the same folder", {{"map", "real"}}, "real", true},
        {"in a subfolder", {{"map", "maps/real"}}, "maps/real", true},
        {"through a second link", {{"map", "hop"}, {"hop", "maps/real"}}, "maps/real", true},
        {"relative to the link's own folder",
         {{"map", "maps/hop"}, {"maps/hop", "real"}},
         "maps/real",
         true},
        {"absolute", {{"map", "@/maps/real"}}, "maps/real", true},
        {"not there yet", {{"map", "maps/new"}}, "maps/new", false},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        // Every case gets this folder, even the one that does not use it, because its contents are
        // listed at the end.
        fs::create_directory("maps");
        if (c.targetExists) {
            test_support::writeFileBytes(c.target, oldImage());
        }
        for (const auto& link : c.links) {
            std::string names = link.second;
            if (names[0] == '@') {
                names = dir.path().string() + names.substr(1);
            }
            fs::create_symlink(names, link.first);
        }
        const test_support::ChildOutcome outcome = runInChild(loadPaintAndSave);
        ASSERT_TRUE(outcome.exited && outcome.status == 0) << c.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.err, "") << c.name;
        for (const auto& link : c.links) {
            EXPECT_TRUE(fs::is_symlink(link.first)) << c.name << ": " << link.first;
        }
        // A link to a file that does not exist yet counts as having no map: the session starts
        // blank, and its save creates the file the link names.
        const std::vector<std::uint8_t> start =
            c.targetExists ? oldImage() : test_support::blankMapImage();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target))) << c.name;
        EXPECT_EQ(test_support::readFileBytes(c.target), paintedImage(start)) << c.name;
        // No temporary file is left in either folder.
        for (const std::string& name : test_support::namesIn(".")) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.name << ": " << name;
        }
        for (const std::string& name : test_support::namesIn("maps")) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.name << ": maps/" << name;
        }
    }
}

// The first six modes come back unchanged. The others lose their leading octal digit, so 06777 is
// saved as 0777. A map with mode 0444 is still replaced and is read-only again afterwards.
TEST(MapFileHazards, TheSavedMapKeepsTheOldPermissionBitsButNeverSetuidSetgidOrSticky) {
    struct Case {
        mode_t old;
        mode_t saved;
    };
    const Case cases[] = {
        {0600, 0600},  {0640, 0640},  {0604, 0604},  {0660, 0660},  {0444, 0444},  {0755, 0755},
        {04755, 0755}, {02755, 0755}, {01644, 0644}, {06777, 0777}, {07777, 0777},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        test_support::writeFileBytes("map", oldImage());
        // The mode is set with chmod because the umask would trim a mode given when the file is
        // created.
        ASSERT_EQ(chmod("map", c.old), 0);
        // A file system or the kernel may drop special bits without an error. Without this check,
        // a case could pass although there was never a bit to remove.
        ASSERT_EQ(modeText(permissionBits("map")), modeText(c.old)) << "the file system kept it";
        // The session runs in this process, as nothing laid out here can make it wait.
        ASSERT_EQ(loadPaintAndSave(), 0) << modeText(c.old);
        EXPECT_EQ(modeText(permissionBits("map")), modeText(c.saved)) << "from " << modeText(c.old);
        EXPECT_EQ(test_support::readFileBytes("map"), paintedImage(oldImage())) << modeText(c.old);
    }
}

// The expected mode is 0666 without the bits of the umask: 022 leaves 0644, 077 leaves 0600 and
// 002 leaves 0664.
TEST(MapFileHazards, AFirstSaveGetsTheModeTheUmaskAllows) {
    struct Case {
        mode_t umaskBits;
        mode_t expected;
    };
    const Case cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        const mode_t previous = umask(c.umaskBits);
        const int status = loadPaintAndSave();
        // The umask belongs to the whole process, so it is put back before the ASSERT, which would
        // leave the function and let the changed value reach later tests.
        umask(previous);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(modeText(permissionBits("map")), modeText(c.expected))
            << "umask " << modeText(c.umaskBits);
    }
}

TEST(MapFileHazards, AFolderThatRefusesTheSaveFailsItWithOneLine) {
    // Root may write to a folder whatever its mode, so the refusal can only be seen by a session
    // without privileges. Every case depends on it, so the whole test is skipped when there is no
    // such user.
    const std::string skip = test_support::unprivilegedSkipReason();
    if (!skip.empty()) {
        GTEST_SKIP() << skip;
    }
    enum class Old { Readable, Unreadable, None };
    struct Case {
        std::string name;
        Old old;
        std::string said;  // the start of what the one line says after the program's name
        std::string end;   // how the line ends
    };
    const Case cases[] = {
        {"over a loaded map", Old::Readable, "cannot save 'map': creating 'map.tmp-",
         "failed: Permission denied; the old 'map' stays"},
        {"beside an unreadable map", Old::Unreadable, "cannot save the map: creating 'map.unsaved-",
         "failed: Permission denied; 'map' could not be read at start and is left as it is"},
        // No old map to speak of.
        {"a first save", Old::None, "cannot save 'map': creating 'map.tmp-",
         "failed: Permission denied"},
    };
    for (const Case& c : cases) {
        test_support::ScratchDir dir;
        // Both cases with an old map start from the same file; taking away its permissions is what
        // makes it unreadable.
        if (c.old != Old::None) {
            test_support::writeFileBytes("map", oldImage());
        }
        if (c.old == Old::Unreadable) {
            chmod("map", 0);
        }
        // Read-only for everyone; as root the session runs as nobody, to whom it is not even
        // its own folder.
        chmod(".", 0555);
        const test_support::ChildOutcome outcome =
            runInChild(loadPaintAndSave, 10, RunAs::Unprivileged);
        // The folder is made writable again before the first ASSERT, so that it can be cleared
        // away even if the case ends the test early.
        chmod(".", 0755);
        ASSERT_TRUE(outcome.exited) << c.name << ": " << outcome.describe();
        EXPECT_EQ(outcome.status, 1) << c.name;
        const std::vector<std::string> said = lines(outcome.err);
        ASSERT_FALSE(said.empty()) << c.name;
        const std::string& last = said.back();
        EXPECT_NE(last.find(c.said), std::string::npos) << c.name << ": " << last;
        // This tests how the line ends. The sizes are compared first because the subtraction is
        // unsigned: with a line shorter than the ending it would wrap to a huge position, and
        // compare would throw.
        EXPECT_TRUE(last.size() >= c.end.size() &&
                    last.compare(last.size() - c.end.size(), c.end.size(), c.end) == 0)
            << c.name << ": " << last;
        // The unreadable map adds the line from the load to the line from the failed save.
        EXPECT_EQ(said.size(), c.old == Old::Unreadable ? 2u : 1u) << c.name << ": " << outcome.err;
        if (c.old == Old::None) {
            // A first save that fails must leave the folder as empty as it was, without a partly
            // written file.
            EXPECT_EQ(test_support::namesIn("."), std::vector<std::string>{}) << c.name;
            continue;
        }
        // One case took away all permissions, and the tests may themselves run as a user who could
        // not read the file without them.
        chmod("map", 0600);
        EXPECT_EQ(test_support::readFileBytes("map"), oldImage()) << c.name;
        // Neither a temporary file nor a session file may remain beside the old map.
        EXPECT_EQ(test_support::namesIn("."), std::vector<std::string>{"map"}) << c.name;
    }
}

}  // namespace
