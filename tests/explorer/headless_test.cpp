// search_explorer without a window: the trace and the picture it writes for a lesson, and the
// one line it writes when it cannot.
#include "command_line.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "grid_coordinates.h"
#include "side_by_side_view.h"
#include "trace_json.h"

#include "ascii_setup.h"
#include "corridor_setup.h"
#include "demo_fixture.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "file_bytes.h"
#include "grid_file.h"
#include "lifelong_planning_search.h"
#include "png_pixels.h"
#include "replan_marks.h"
#include "scratch_dir.h"
#include "screen.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using explorer::ExplorerOptions;
using explorer::SearchChoice;
using test_support::decodePng;

// Two rows of a larger room: the start at cell (3, 0) and the goal at (0, 1), all ground.
// makeAsciiSetup puts them on the usual 32 x 20 grid, which is why pictures of this grid come out
// 768 x 480.
const std::vector<std::string> kWorkedGrid = {"...S", "G..."};

// Gives each test a room.txt to search and clears up what it wrote. The tests fill in an
// ExplorerOptions, pass it to run() and then judge three things: the exit status, the exact text
// on stderr and the files left behind.
class Headless : public ::testing::Test {
protected:
    // The order matters: the program state is reset first, then the asset directory is made, and
    // only then is room.txt written. TearDown goes the other way about and removes the files while
    // assets_ is still alive, so the relative names are written and removed under the same
    // conditions.
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        ASSERT_TRUE(test_support::writeFileText(
            "room.txt", explorer::formatGridText(makeAsciiSetup(kWorkedGrid))));
    }
    void TearDown() override {
        // One list serves tests that write different files: std::remove on a name that was not
        // made merely returns an error, which is ignored. A file left over could otherwise make a
        // later check for "nothing written" fail.
        for (const char* file : {"room.txt", "trace.json", "step.png", "bare.txt", "ok.json",
                                 "p.png", "a.json", "out.fifo", "maze.txt", "maze2.txt"}) {
            std::remove(file);
        }
        demo_test::resetProgramState();
        assets_.reset();
    }

    // A request to search room.txt with no output named yet. The caller adds exportPath or
    // pngPath, and may point gridPath at another file or set further settings.
    static ExplorerOptions options(SearchChoice choice) {
        ExplorerOptions o;
        o.gridPath = "room.txt";
        o.settings.choice = choice;
        return o;
    }

    // Runs headless and gives the exit status and what went to stderr.
    static int run(const ExplorerOptions& o, std::string& stderrText) {
        ::testing::internal::CaptureStderr();
        // The status is kept in a local because the capture has to be ended before returning.
        // stderrText is assigned, not appended to, so a test can pass the same string to several
        // runs and see only the last run's text.
        const int status = explorer::runHeadless("search_explorer", o);
        stderrText = ::testing::internal::GetCapturedStderr();
        return status;
    }

    // Held by pointer so that SetUp can make it after resetProgramState and TearDown can release
    // it after the second reset, neither of which a plain member would allow.
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

// Compares the file byte for byte with the JSON built in memory from the same grid. That covers
// the grid's way through room.txt as well: had formatting and reading it back changed the setup,
// the two traces would differ.
TEST_F(Headless, ExportWritesTheTraceOfTheChosenKey) {
    for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
        ExplorerOptions o = options(kind.choice);
        o.exportPath = "trace.json";
        std::string errors;
        ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
        EXPECT_EQ(errors, "");
        const std::vector<std::uint8_t> bytes = test_support::readFileBytes("trace.json");
        const std::string json(bytes.begin(), bytes.end());
        EXPECT_EQ(json, explorer::traceJson(
                            explorer::buildTrace(makeAsciiSetup(kWorkedGrid), kind.choice)))
            << kind.name;
    }
}

// A grid file's choice lines choose the search unless the command line names its own, and the
// export names the rules it ran under.
TEST_F(Headless, TheFilesChoicesCountUnlessTheCommandLineGivesItsOwn) {
    // The file names a key, diagonals and a weight but no heuristic. So the "euclidean" in the
    // first and third cases below is the default, while "never" and 3 can only have come from the
    // file.
    ASSERT_TRUE(test_support::writeFileText("room.txt",
                                            explorer::formatGridText(makeAsciiSetup(kWorkedGrid)) +
                                                "key breadth\ndiagonals never\nweight 3\n"));
    struct Case {
        std::vector<const char*> args;
        const char* head;
    };
    // No arguments: the file's three choices stand. With --key and --heuristic those two change,
    // and the file's diagonals and weight remain. With --diagonals and --weight the file's key
    // remains. A choice on the command line thus replaces its own counterpart and leaves the
    // others alone.
    const Case cases[] = {
        {{},
         "{\"key\": \"breadth\", \"diagonals\": \"never\", \"heuristic\": \"euclidean\", "
         "\"weight\": 3,"},
        {{"--key", "weighted", "--heuristic", "chebyshev"},
         "{\"key\": \"weighted\", \"diagonals\": \"never\", \"heuristic\": \"chebyshev\", "
         "\"weight\": 3,"},
        {{"--diagonals", "both-open", "--weight", "1.5"},
         "{\"key\": \"breadth\", \"diagonals\": \"both-open\", \"heuristic\": \"euclidean\", "
         "\"weight\": 1.5,"},
    };
    for (const Case& c : cases) {
        // The options go through parseCommandLine here instead of options(), since the point is
        // the difference between a choice the command line names and one it leaves out.
        std::vector<const char*> argv = {"search_explorer", "--grid", "room.txt", "--export",
                                         "trace.json"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ExplorerOptions o;
        std::string error;
        ASSERT_TRUE(
            explorer::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error))
            << error;
        std::string errors;
        ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
        const std::vector<std::uint8_t> bytes = test_support::readFileBytes("trace.json");
        const std::string json(bytes.begin(), bytes.end());
        // Only the opening of the trace is compared, cut to the length of the expected head; the
        // records after it depend on the search. On failure the first 120 characters are shown,
        // enough to read the rules.
        EXPECT_EQ(json.substr(0, std::string(c.head).size()), c.head) << json.substr(0, 120);
    }
}

// How many pixels of the window's top left corner differ from an RGB picture of its size.
int pixelsUnlikeTheWindow(const std::vector<png_byte>& png, png_uint_32 width, png_uint_32 height) {
    // Reads demoScreen, so it must be called after the window has been started and drawn, and
    // before shutdownDemo. The picture must hold width * height * 3 bytes.
    int differing = 0;
    for (png_uint_32 y = 0; y < height; ++y) {
        for (png_uint_32 x = 0; x < width; ++x) {
            const Colour shown =
                colourAt(demoScreen->surface, static_cast<int>(x), static_cast<int>(y));
            // Rows follow each other without padding, three bytes a pixel. In a picture 768 wide,
            // pixel (2, 1) starts at byte (1 * 768 + 2) * 3 = 2310.
            const png_byte* p = &png[(y * width + x) * 3];
            if (shown.r != p[0] || shown.g != p[1] || shown.b != p[2]) {
                ++differing;
            }
        }
    }
    return differing;
}

TEST_F(Headless, PictureOfAStepIsTheGridTheWindowShowsAtThatStep) {
    struct Case {
        bool stepGiven;
        std::int32_t step;
    };
    // A step of 0 appears twice on purpose: given, it is the picture before the first record; not
    // given, the number is ignored and the picture is the end of the search. Step 9 lies between
    // them.
    for (const Case& c : {Case{true, 0}, Case{true, 9}, Case{false, 0}}) {
        ExplorerOptions o = options(SearchChoice::DirectionSign);
        o.pngPath = "step.png";
        o.stepGiven = c.stepGiven;
        o.step = c.step;
        std::string errors;
        ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        const std::vector<png_byte> png = decodePng("step.png", width, height);
        // The 32 x 20 cells of 24 pixels.
        ASSERT_EQ(width, 768u);
        ASSERT_EQ(height, 480u);

        // The same step drawn in the window: without --step, the end with its path.
        ASSERT_TRUE(explorer::startExplorerWindow("search_explorer"));
        // The trace for the window is built straight from the ASCII grid, independently of the one
        // runHeadless made from room.txt, and its setup is installed before the step is drawn.
        const explorer::Trace trace =
            explorer::buildTrace(makeAsciiSetup(kWorkedGrid), SearchChoice::DirectionSign);
        explorer::installDemoSetup(trace.setup);
        // A step counts the records already played, so steps.size() is the picture after the last
        // record, one more than the last record's index.
        explorer::drawStepPicture(
            trace, c.stepGiven ? c.step : static_cast<std::int32_t>(trace.steps.size()));
        // With the window's own layer over it.
        explorer::drawGridCoordinates(
            demoScreen->surface,
            explorer::GridView(kGridWidth, kGridHeight, explorer::kGridAreaWidth,
                               explorer::kGridAreaHeight));
        // Counted before shutdownDemo because it reads the window's surface, and checked after it,
        // so the window is closed before the next case starts another.
        const int differing = pixelsUnlikeTheWindow(png, width, height);
        demo::shutdownDemo();
        EXPECT_EQ(differing, 0) << "pixels unlike the window's at step " << c.step;
    }
}

// --compare with --png writes the row of pictures the window shows side by side at that shared
// step: every pixel of it.
TEST_F(Headless, ThePictureOfSearchesSideBySideIsTheWindowsAtTheSameSharedStep) {
    // Walls and dear ground give the three searches something to disagree about: the start is at
    // (0, 0), the goal at (6, 3), and the digits are weights.
    const std::vector<std::string> room = {"S..#....", ".9.#.5..", "...#..5.", "......G."};
    ASSERT_TRUE(
        test_support::writeFileText("room.txt", explorer::formatGridText(makeAsciiSetup(room))));
    for (const bool byClosed : {false, true}) {
        ExplorerOptions o = options(SearchChoice::AStar);
        // Each entry carries its own rules after colons: A* with the defaults, distance without
        // diagonals, and weighted with the manhattan heuristic and weight 3. The AStar given to
        // options() is not what is drawn.
        o.compareList = "astar,distance:never,weighted:manhattan:3";
        // The same step number 9 is read in two ways, as records or as closed cells, so the panes
        // can stand at different points of their traces in the two rounds.
        o.compareBy = byClosed ? explorer::CompareBy::Closed : explorer::CompareBy::Records;
        o.pngPath = "step.png";
        o.stepGiven = true;
        o.step = 9;
        std::string errors;
        ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        const std::vector<png_byte> png = decodePng("step.png", width, height);
        // 32 cells at 12 pixels make 384 a pane; three panes and two gaps of 16 come to 1184.
        ASSERT_EQ(width, 3u * 384u + 2u * 16u) << "three half-size grids with gaps";
        ASSERT_EQ(height, static_cast<png_uint_32>(explorer::kButtonRowY));

        // The window's side goes through the interactive program's own state: the list is parsed
        // into sideBySide, the shared measure is set, the comparison is started, and only then is
        // the step chosen and drawn. The measure has to be the one given to runHeadless, or 9
        // would mean another step.
        ASSERT_TRUE(explorer::startExplorerWindow("search_explorer"));
        explorer::ExplorerState explorerState;
        explorer::resetExplorerState(explorerState, "grid.txt");
        explorer::installDemoSetup(makeAsciiSetup(room));
        std::string error;
        ASSERT_TRUE(explorer::parseCompareList(o.compareList, explorer::SearchSettings{},
                                               explorerState.sideBySide.searches, error));
        explorerState.sideBySide.by = o.compareBy;
        explorer::startComparing(explorerState);
        explorer::goToStep(explorerState, 9);
        explorer::drawExplorer(explorerState);
        // Count first, then empty the state, then shut down: the count needs the surface that
        // shutdownDemo takes away.
        const int differing = pixelsUnlikeTheWindow(png, width, height);
        explorer::resetExplorerState(explorerState, "");
        demo::shutdownDemo();
        EXPECT_EQ(differing, 0) << "pixels unlike the window's side by side, by "
                                << (byClosed ? "closed" : "records");
    }
}

// A grid of another size side by side: each pane holds the whole grid at the zoom whose square
// cells fit it (45 x 9 at 8 pixels a cell), the rest of the pane blank, and the picture is the
// window's.
TEST_F(Headless, SearchesSideBySideOnAGridOfAnySizeFitEachPaneWithSquareCells) {
    // The wall down column 20.
    explorer::GridSetup wide = test_support::corridorSetup(45, 9);
    // The file has a name of its own because the window below opens it by that name through
    // openGrid. The grid is 45 x 9, so at 8 pixels a cell it takes 360 of a pane's 384 pixels.
    ASSERT_TRUE(test_support::writeFileText("wide.txt", explorer::formatGridText(wide)));
    ExplorerOptions o = options(SearchChoice::AStar);
    o.gridPath = "wide.txt";
    o.compareList = "astar,dijkstra";
    o.pngPath = "step.png";
    o.stepGiven = true;
    o.step = 30;
    std::string errors;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<png_byte> png = decodePng("step.png", width, height);
    ASSERT_EQ(width, 2u * 384u + 16u);
    // The sum of the three channels, from 0 for black to 765 for white. It takes ints so that
    // callers can add up offsets freely, and converts them only for the index.
    const auto brightness = [&](int x, int y) {
        const png_byte* p = &png[(static_cast<png_uint_32>(y) * width +
                                  static_cast<png_uint_32>(x)) * 3];
        return p[0] + p[1] + p[2];
    };
    for (int pane = 0; pane < 2; ++pane) {
        SCOPED_TRACE(pane);
        // The x at which this pane starts in the picture. The offsets below are added to it, so
        // both panes are held to the same checks.
        const int left = explorer::tileLeft(static_cast<std::size_t>(pane));
        // The wall down column 20 against the ground of column 10's top row, at 8 pixels.
        for (std::int32_t y = 1; y < 9; ++y) {
            // Samples the middle of each wall cell: column 20 spans pixels 160 to 167, so 164, and
            // row 1 spans 8 to 15, so 12. Below 384 counts as dark. The loop starts at row 1
            // because row 0 is the opening.
            EXPECT_LT(brightness(left + 20 * 8 + 4, y * 8 + 4), 3 * 128) << "wall at row " << y;
        }
        EXPECT_EQ(brightness(left + 20 * 8 + 4, 4), 3 * 255) << "the door above the wall";
        // Past the grid's 360 x 72 pixels the pane is blank.
        EXPECT_EQ(brightness(left + 370, 30), 3 * 255);
        // The two points lie just outside the grid on either side: 370 is right of its 360 pixels
        // but still inside the pane, and 80 is below its 72.
        EXPECT_EQ(brightness(left + 100, 80), 3 * 255);
    }

    ASSERT_TRUE(explorer::startExplorerWindow("search_explorer"));
    explorer::ExplorerState explorerState;
    explorer::resetExplorerState(explorerState, "wide.txt");
    // Unlike the test before, which installs a setup directly, this one lets the window read the
    // file named to resetExplorerState, so a grid that is not 32 x 20 goes through the window's
    // own way of opening it.
    ASSERT_TRUE(explorer::openGrid(explorerState)) << explorerState.message;
    std::string error;
    ASSERT_TRUE(explorer::parseCompareList(o.compareList, explorer::SearchSettings{},
                                           explorerState.sideBySide.searches, error));
    explorer::startComparing(explorerState);
    ASSERT_TRUE(explorerState.comparing) << explorerState.message;
    explorer::goToStep(explorerState, 30);
    explorer::drawExplorer(explorerState);
    const int differing = pixelsUnlikeTheWindow(png, width, height);
    explorer::resetExplorerState(explorerState, "");
    demo::shutdownDemo();
    EXPECT_EQ(differing, 0) << "pixels unlike the window's side by side";
    // TearDown's list does not have this name, so it is removed here.
    std::remove("wide.txt");
}

TEST_F(Headless, WhatCannotBeDoneIsOneLineAndAFailingStatus) {
    // A row of ground with neither S nor G, for a file that reads well but cannot be searched.
    ASSERT_TRUE(test_support::writeFileText("bare.txt",
                                            explorer::formatGridText(makeAsciiSetup({"...."}))));
    struct Case {
        const char* what;
        ExplorerOptions options;
        const char* line;
    };
    ExplorerOptions noStart = options(SearchChoice::AStar);
    noStart.gridPath = "bare.txt";
    noStart.exportPath = "trace.json";
    ExplorerOptions missing = noStart;
    missing.gridPath = "missing.txt";
    ExplorerOptions pastEnd = options(SearchChoice::AStar);
    pastEnd.pngPath = "step.png";
    pastEnd.stepGiven = true;
    // One more than the 20 records this trace has; 20 itself is the picture of the end.
    pastEnd.step = 21;
    ExplorerOptions noFolder = options(SearchChoice::AStar);
    noFolder.exportPath = "no-such-folder/trace.json";
    const std::vector<Case> cases = {
        {"no start", noStart,
         "search_explorer: bare.txt: the grid has no start; add a line 'start X Y'\n"},
        {"no file", missing,
         "search_explorer: missing.txt: cannot open it: No such file or directory\n"},
        {"past the end", pastEnd,
         "search_explorer: --step 21 is past the end: the trace has 20 records\n"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(run(c.options, errors), EXIT_FAILURE) << c.what;
        EXPECT_EQ(errors, c.line) << c.what;
    }
    std::string errors;
    EXPECT_EQ(run(noFolder, errors), EXIT_FAILURE);
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // system's reason after the prefix is left open here, and the newline count below still holds
    // the message to one line.
    EXPECT_EQ(errors.rfind("search_explorer: cannot write 'no-such-folder/trace.json': ", 0), 0u)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // readFileBytes gives no bytes for a file that is not there, and the tests here use that as
    // their sign that nothing was written.
    EXPECT_TRUE(test_support::readFileBytes("step.png").empty()) << "no picture past the end";
}

// The bytes a reader of the FIFO at path gets until its writer closes it.
std::string readWholeFifo(const char* path) {
    // Opening a FIFO for reading waits until some writer opens it, so this has to run beside the
    // writer, not before it.
    const int fd = open(path, O_RDONLY);
    std::string got;
    char block[4096];
    ssize_t n = 0;
    // read gives 0 once the writer has closed the FIFO and a negative number on an error; both end
    // the loop. It may also give fewer bytes than the block holds, so only n are appended. If the
    // open failed, the result is empty.
    while (fd >= 0 && (n = read(fd, block, sizeof block)) > 0) {
        got.append(block, static_cast<std::size_t>(n));
    }
    if (fd >= 0) {
        close(fd);
    }
    return got;
}

TEST_F(Headless, AnOutputThatIsNoRegularFileIsWrittenIntoAndNeverReplaced) {
    const std::string json =
        explorer::traceJson(explorer::buildTrace(makeAsciiSetup(kWorkedGrid), SearchChoice::AStar));
    // The device stays a device, even for root.
    for (const bool picture : {false, true}) {
        ExplorerOptions o = options(SearchChoice::AStar);
        (picture ? o.pngPath : o.exportPath) = "/dev/null";
        std::string errors;
        EXPECT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
        struct stat status {};
        // lstat looks at the name itself and does not follow links, so it would notice if the
        // device had been swapped for a regular file or for a link.
        ASSERT_EQ(lstat("/dev/null", &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << (picture ? "--png" : "--export");
    }
    // A FIFO's reader gets the trace, and the FIFO stays.
    ASSERT_EQ(mkfifo("out.fifo", 0600), 0);
    std::string got;
    // A thread is needed because each end of a FIFO waits in open for the other; on one thread the
    // test would hang.
    std::thread reader([&got] { got = readWholeFifo("out.fifo"); });
    ExplorerOptions toFifo = options(SearchChoice::AStar);
    toFifo.exportPath = "out.fifo";
    std::string errors;
    // An EXPECT, not an ASSERT: returning from here with the thread still joinable would end the
    // whole program through std::terminate. The join also has to come before got is read, since
    // the reader writes to it until then.
    EXPECT_EQ(run(toFifo, errors), EXIT_SUCCESS) << errors;
    reader.join();
    EXPECT_EQ(got, json);
    struct stat fifo {};
    ASSERT_EQ(lstat("out.fifo", &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    // - is standard output.
    ExplorerOptions toStdout = options(SearchChoice::AStar);
    toStdout.exportPath = "-";
    ::testing::internal::CaptureStdout();
    // run() captures only stderr, so it can be nested in the capture of stdout. That capture is
    // ended before the checks, so a failure's message reaches the real output. The equality after
    // it shows that nothing but the trace is printed there.
    const int status = run(toStdout, errors);
    const std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, EXIT_SUCCESS) << errors;
    EXPECT_EQ(written, json);
}

TEST_F(Headless, AnOutputThatCannotTakeTheBytesIsAFailure) {
    struct Case {
        const char* what;
        const char* path;
        std::string line;
    };
    // Neither path fails for want of a name: /dev/full can be opened and refuses the bytes only
    // when they are written, and "." exists but is a folder. The failure of the write itself must
    // therefore reach the exit status.
    const Case cases[] = {
        {"a full device", "/dev/full",
         "search_explorer: cannot write '/dev/full': writing '/dev/full' failed: No space left "
         "on device\n"},
        {"a folder", ".",
         "search_explorer: cannot write '.': writing '.' failed: Is a directory\n"},
    };
    for (const Case& c : cases) {
        ExplorerOptions o = options(SearchChoice::AStar);
        o.exportPath = c.path;
        std::string errors;
        EXPECT_EQ(run(o, errors), EXIT_FAILURE) << c.what;
        EXPECT_EQ(errors, c.line) << c.what;
    }
}

TEST_F(Headless, ARefusedRequestWritesNothingAtAll) {
    // The grid as it was before the requests, compared after each case, since some of them name
    // the grid file itself as their output.
    const std::vector<std::uint8_t> grid = test_support::readFileBytes("room.txt");
    // Builds a request with both outputs. An empty path leaves that output out, and a step of -1
    // stands for no --step at all.
    const auto with = [this](const char* exportPath, const char* pngPath, std::int32_t step) {
        ExplorerOptions o = options(SearchChoice::AStar);
        o.exportPath = exportPath;
        o.pngPath = pngPath;
        o.stepGiven = step >= 0;
        o.step = step >= 0 ? step : 0;
        return o;
    };
    struct Case {
        const char* what;
        ExplorerOptions options;
        std::string line;
    };
    // Several cases pair a good output with a bad one: ok.json could be written, yet must not be
    // when the picture is refused, so the checks have to come before the first write. "./room.txt"
    // and "./a.json" show that names are compared by the file they lead to and not by spelling,
    // even when that file does not exist yet.
    const Case cases[] = {
        {"a step past the end", with("ok.json", "p.png", 5000),
         "--step 5000 is past the end: the trace has 20 records"},
        {"the trace over the grid", with("room.txt", "", -1),
         "--export 'room.txt' is the grid file 'room.txt', which it would overwrite; name "
         "another file"},
        {"the picture over the grid by another name", with("ok.json", "./room.txt", -1),
         "--png './room.txt' is the grid file 'room.txt', which it would overwrite; name another "
         "file"},
        {"one file for both", with("a.json", "./a.json", -1),
         "--export and --png both name './a.json'; give each its own"},
        {"standard output for both", with("-", "-", -1),
         "--export and --png both name standard output; give each its own"},
        {"a folder that is not there", with("ok.json", "no-such-folder/p.png", -1),
         "cannot write 'no-such-folder/p.png': looking up the folder 'no-such-folder' failed: No "
         "such file or directory"},
        {"a folder that is a file", with("room.txt/ok.json", "p.png", -1),
         "cannot write 'room.txt/ok.json': looking up 'room.txt/ok.json' failed: Not a "
         "directory"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(run(c.options, errors), EXIT_FAILURE) << c.what;
        EXPECT_EQ(errors, "search_explorer: " + c.line + "\n") << c.what;
        for (const char* file : {"ok.json", "p.png", "a.json"}) {
            EXPECT_TRUE(test_support::readFileBytes(file).empty()) << c.what << ": " << file;
            // Cleared after each case, so that a file one case wrongly left does not make the
            // following ones fail too.
            std::remove(file);
        }
        EXPECT_EQ(test_support::readFileBytes("room.txt"), grid) << c.what;
    }
}

// A grid of another size is drawn on a picture of its own: 24 pixels a cell while that stays
// within 2048 pixels a side, fewer beyond.
TEST_F(Headless, APictureOfAnotherSizeOfGridTakesTheGridsSize) {
    // 40 x 3 at 24 pixels is 960 x 72. 100 columns at 24 would be 2400, over 2048, so the next
    // zoom of 16 gives 1600. 2048 columns fit only at one pixel a cell, which leaves a picture a
    // single pixel high.
    const struct {
        std::int32_t columns;
        std::int32_t rows;
        png_uint_32 width;
        png_uint_32 height;
    } cases[] = {{40, 3, 960, 72}, {100, 100, 1600, 1600}, {2048, 1, 2048, 1}};
    for (const auto& c : cases) {
        std::string text;
        for (std::int32_t y = 0; y < c.rows; ++y) {
            text += std::string(static_cast<std::size_t>(c.columns), '.') + "\n";
        }
        // The start is in the first corner and the goal in the last, for 100 x 100 at (99, 99), so
        // the path crosses the whole grid. The text is written by hand because these sizes are not
        // the 32 x 20 of makeAsciiSetup.
        text += "start 0 0\ngoal " + std::to_string(c.columns - 1) + " " +
                std::to_string(c.rows - 1) + "\n";
        ASSERT_TRUE(test_support::writeFileText("room.txt", text));
        ExplorerOptions o = options(SearchChoice::AStar);
        o.pngPath = "step.png";
        std::string errors;
        ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        const std::vector<png_byte> pixels = decodePng("step.png", width, height);
        ASSERT_FALSE(pixels.empty()) << c.columns << " x " << c.rows;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // The path runs to the goal: somewhere a red pixel.
        bool red = false;
        // Steps from pixel to pixel, three bytes at a time; the bound i + 2 keeps the last read
        // inside the picture. Only pure red counts, and no --step is given, so the picture is the
        // end with its path.
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
            red = red || (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 0);
        }
        EXPECT_TRUE(red) << c.columns << " x " << c.rows;
    }
}

TEST_F(Headless, AMapWithoutAStartOrGoalSaysHowToSearchIt) {
    // A map in the octile format has no lines for a start or goal, so the advice differs from the
    // "add a line 'start X Y'" that a grid file gets in the test above.
    ASSERT_TRUE(
        test_support::writeFileText("room.txt", "type octile\nheight 1\nwidth 2\nmap\n..\n"));
    ExplorerOptions o = options(SearchChoice::AStar);
    o.exportPath = "trace.json";
    std::string errors;
    EXPECT_EQ(run(o, errors), EXIT_FAILURE);
    EXPECT_EQ(errors,
              "search_explorer: room.txt: the map has no start; place both in the window "
              "(s and g), or run a scenario file with --scen\n");
}

TEST_F(Headless, AGeneratedGridIsSavedAsAGridFileAndSearchedLikeOne) {
    // Made without options(), so no grid file is named: the grid comes from the generator. Its
    // size and the search settings are left at their defaults.
    ExplorerOptions o;
    o.generate = true;
    o.generation.kind = explorer::GeneratedKind::Maze;
    o.generation.seed = 12;
    o.savePath = "maze.txt";
    std::string errors;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    // The second run uses the same seed but saves under another name and also exports, so the two
    // files can be compared, and the trace can be checked against the saved grid.
    o.savePath = "maze2.txt";
    o.exportPath = "trace.json";
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    const std::string saved = test_support::readFileText("maze.txt");
    EXPECT_EQ(saved, test_support::readFileText("maze2.txt")) << "the same bytes again";
    // The first line of a saved grid is a comment with the kind, seed and size, from which the
    // grid can be made again. parseGridText below has to accept that line.
    EXPECT_EQ(saved.rfind("# maze, seed 12, 32 x 20\n", 0), 0u) << saved;

    // The trace is the one of the saved file read back.
    explorer::GridSetup read;
    explorer::GridFileError error;
    ASSERT_TRUE(explorer::parseGridText(saved, read, error)) << error.message;
    EXPECT_EQ(test_support::readFileText("trace.json"),
              explorer::traceJson(explorer::buildTrace(read, explorer::SearchSettings{})));

    // A generated grid is named by its kind where a file's name would stand.
    // A grid whose lesson is too long for a link: status 2, and the limit said.
    ExplorerOptions large;
    large.generate = true;
    large.generation.width = 256;
    large.generation.height = 256;
    large.link = true;
    // Status 2, not EXIT_FAILURE: the request cannot be met for this grid, as opposed to a file
    // that failed to open or be written.
    EXPECT_EQ(run(large, errors), 2);
    EXPECT_EQ(errors,
              "search_explorer: the generated maze: the lesson of this 256 x 256 grid is longer "
              "than the 8,000 characters a link holds\n");
    large.compareList = "astar,dijkstra";
    EXPECT_EQ(run(large, errors), 2) << "side by side too";
    EXPECT_NE(errors.find("longer than the 8,000 characters a link holds"), std::string::npos)
        << errors;

    // Still the maze of seed 12, but with the export taken out, so saving the grid is the one
    // thing that can fail.
    ExplorerOptions nowhere = o;
    nowhere.exportPath.clear();
    nowhere.savePath = "no-such-folder/maze.txt";
    EXPECT_EQ(run(nowhere, errors), EXIT_FAILURE);
    EXPECT_EQ(errors.rfind("search_explorer: cannot write 'no-such-folder/maze.txt': ", 0), 0u)
        << errors;
}

TEST_F(Headless, ThetaStarListsItsTurningPointsAndRefusesWeightsWithStatusTwo) {
    ASSERT_TRUE(test_support::writeFileText(
        "open.txt", explorer::formatGridText(
                        makeAsciiSetup({"S.........", "..........", "..........", ".........G"}))));
    ExplorerOptions o = options(SearchChoice::AStar);
    // The flag decides, not the choice: the options still say AStar, yet the trace below names its
    // key "theta". replanning and jumpPoints work the same way in later tests, giving "lpa" and
    // "jps".
    o.settings.anyAngle = true;
    o.gridPath = "open.txt";
    o.exportPath = "trace.json";
    std::string errors;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    const std::string json = test_support::readFileText("trace.json");
    EXPECT_EQ(json.rfind("{\"key\": \"theta\"", 0), 0u) << json;
    // One segment from the start to the goal, beside the 8-connected cheapest.
    EXPECT_NE(json.find("\"pathCost\": 9.486833, \"path\": [[9, 3], [0, 0]], \"optimalCost\": "
                        "10.242641"),
              std::string::npos)
        << json;
    // With nothing in the way, the straight line from (0, 0) to (9, 3) costs the root of 81 + 9,
    // 9.486833. Moving from cell to cell takes three diagonals and six straight steps, 3 *
    // 1.414214 + 6 = 10.242641. The path is listed from the goal back, and has two points because
    // it never turns.
    EXPECT_NE(json.find("\"eightConnectedRule\": \"both-open\""), std::string::npos) << json;

    ASSERT_TRUE(test_support::writeFileText("bare.txt",
                                            explorer::formatGridText(makeAsciiSetup({"S.3G"}))));
    o.gridPath = "bare.txt";
    // The first run's trace has to go, or the check that nothing was written would find it.
    std::remove("trace.json");
    EXPECT_EQ(run(o, errors), 2);
    EXPECT_EQ(
        errors,
        "search_explorer: theta takes grids whose ground all weighs 1; cell (2, 0) weighs 3\n");
    EXPECT_TRUE(test_support::readFileBytes("trace.json").empty()) << "nothing written";
}

TEST_F(Headless, ReplanningWritesTheSecondSearchBesideTheFirst) {
    ASSERT_TRUE(test_support::writeFileText(
        "open.txt", explorer::formatGridText(makeAsciiSetup({"S....", ".....", "....G"}))));
    // One file tries several forms a change list may take: a comment line, a line ending in CR LF,
    // an empty line, walls and a weight.
    ASSERT_TRUE(test_support::writeFileText("changes.txt",
                                            "# shut the diagonal\n3 1 wall\n"
                                            "2 1 wall\r\n\n1 1 9\n"));
    ExplorerOptions o = options(SearchChoice::AStar);
    o.settings.replanning = true;
    o.gridPath = "open.txt";
    o.replanPath = "changes.txt";
    o.exportPath = "trace.json";
    std::string errors;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    const std::string json = test_support::readFileText("trace.json");
    EXPECT_EQ(json.rfind("{\"key\": \"lpa\"", 0), 0u) << json;
    const std::size_t replan = json.find(",\n\"replan\": {\"steps\": [");
    ASSERT_NE(replan, std::string::npos) << json;
    // Searched from the replan section onwards, because a match before it would belong to the
    // first search.
    EXPECT_NE(json.find("\"summary\": {", replan), std::string::npos) << json;
    EXPECT_NE(json.find("\"reexpanded\": "), std::string::npos) << json;
    // Two braces close the text: one for the replan object and one for the whole trace, so the
    // second search sits inside the first's JSON.
    EXPECT_EQ(json.substr(json.size() - 3), "}}\n");

    // Bad lines are named by file, line and column; nothing is written.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 1 wall\n32 0 2\n", "changes.txt:2:1: x is a column from 0 to 31, not '32'"},
        {"1 -1 2\n", "changes.txt:1:3: y is a row from 0 to 19, not '-1'"},
        {"1 1 ground\n", "changes.txt:1:5: a cell becomes 'wall' or weighs 1 to 9, not 'ground'"},
        {"1 1 0\n", "changes.txt:1:5: a cell becomes 'wall' or weighs 1 to 9, not '0'"},
        {"  1 1\n", "changes.txt:1:3: a change is 'x y weight' or 'x y wall'"},
        {"4 2 wall\n", "changes.txt:1:5: the start and the goal stay ground"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(test_support::writeFileText("changes.txt", c.text));
        std::remove("trace.json");
        EXPECT_EQ(run(o, errors), 2) << c.text;
        EXPECT_EQ(errors, std::string("search_explorer: ") + c.error + "\n") << c.text;
        EXPECT_TRUE(test_support::readFileBytes("trace.json").empty()) << c.text;
    }
}

// With --replan the picture is the second search's end, the cells whose cost it changed framed
// in cyan, and no others.
TEST_F(Headless, WithReplanThePictureFramesTheCellsTheReplanningChanged) {
    const explorer::GridSetup setup = makeAsciiSetup({"S....", ".....", "....G"});
    ASSERT_TRUE(test_support::writeFileText("open.txt", explorer::formatGridText(setup)));
    ASSERT_TRUE(test_support::writeFileText("changes.txt", "3 1 wall\n2 1 wall\n1 1 9\n"));
    ExplorerOptions o = options(SearchChoice::AStar);
    o.settings.replanning = true;
    o.gridPath = "open.txt";
    o.replanPath = "changes.txt";
    o.exportPath = "trace.json";
    o.pngPath = "step.png";
    std::string errors;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<png_byte> png = decodePng("step.png", width, height);
    ASSERT_EQ(width, static_cast<png_uint_32>(setup.width * 24));
    ASSERT_EQ(height, static_cast<png_uint_32>(setup.height * 24));
    // An exact match with the frame's colour, so a blended or merely similar pixel does not count.
    const auto framed = [&](png_uint_32 x, png_uint_32 y) {
        const png_byte* p = &png[(y * width + x) * 3];
        return p[0] == explorer::kReplanChangedColour.r &&
               p[1] == explorer::kReplanChangedColour.g && p[2] == explorer::kReplanChangedColour.b;
    };
    // Filled row by row, left to right. The comparison with changedByReplan below is of vectors,
    // so the planner has to list its cells in that same order.
    std::vector<explorer::CellPosition> outlined;
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const auto middle = static_cast<png_uint_32>(y * 24 + 12);
            // Looks halfway down the cell at its first and last pixel column: for cell (3, 1) at
            // (72, 36) and (95, 36). Both must be cyan, so colour on one side alone does not make
            // a cell framed.
            if (framed(static_cast<png_uint_32>(x * 24), middle) &&
                framed(static_cast<png_uint_32>(x * 24 + 23), middle)) {
                outlined.push_back(explorer::CellPosition{x, y});
            }
        }
    }
    explorer::SearchSettings settings = o.settings;
    explorer::LifelongPlanner planner(setup, settings);
    planner.search();
    // The three lines of changes.txt in the same order: a wall is {0, 10.0f}, and ground of weight
    // 9 is {1, 9.0f}. The planner runs the first search before replanning, since the changed cells
    // are those whose cost differs from it.
    planner.replan({{3, 1, {0, 10.0f}}, {2, 1, {0, 10.0f}}, {1, 1, {1, 9.0f}}});
    EXPECT_EQ(outlined, planner.changedByReplan());
    const auto has = [&](std::int32_t x, std::int32_t y) {
        return std::find(outlined.begin(), outlined.end(), explorer::CellPosition{x, y}) !=
               outlined.end();
    };
    // These named cells keep the comparison above from passing on two empty lists. The start is
    // left out because its cost is 0 in both searches.
    EXPECT_TRUE(has(3, 1)) << "a walled cell of the first path";
    EXPECT_TRUE(has(4, 2)) << "the goal, dearer now";
    EXPECT_FALSE(has(0, 0)) << "the start";
}

TEST_F(Headless, JumpPointsRunOnGroundOfWeightOneAndRefuseTheRestWithStatusTwo) {
    ExplorerOptions o = options(SearchChoice::AStar);
    // room.txt holds only ground of weight 1, so the search is accepted; the grid further down
    // differs by one cell of weight 4 at (1, 0), which is enough to refuse it.
    o.settings.jumpPoints = true;
    o.exportPath = "trace.json";
    std::string errors;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    const std::string json = test_support::readFileText("trace.json");
    EXPECT_EQ(json.rfind("{\"key\": \"jps\"", 0), 0u) << json;
    EXPECT_NE(json.find("\"scanned\": "), std::string::npos) << json;

    ASSERT_TRUE(test_support::writeFileText("bare.txt",
                                            explorer::formatGridText(makeAsciiSetup({"S4.G"}))));
    o.gridPath = "bare.txt";
    std::remove("trace.json");
    EXPECT_EQ(run(o, errors), 2);
    EXPECT_EQ(errors,
              "search_explorer: jps takes grids whose ground all weighs 1; cell (1, 0) weighs 4\n");
    EXPECT_TRUE(test_support::readFileBytes("trace.json").empty()) << "nothing written";
}

TEST_F(Headless, IterativeDeepeningPastItsLimitWritesItsTraceAndFails) {
    ExplorerOptions o = options(SearchChoice::AStar);
    o.settings.iterativeDeepening = true;
    // Three cells are too few to get from (3, 0) to the goal. Unlike a refused request, this one
    // has run, so the trace is still written, marked limitReached, while the status reports
    // failure.
    o.settings.idaLimit = 3;
    o.exportPath = "trace.json";
    std::string errors;
    EXPECT_EQ(run(o, errors), EXIT_FAILURE);
    EXPECT_EQ(errors,
              "search_explorer: ida entered 3 cells, the limit of --ida-limit, without reaching "
              "the goal\n");
    const std::string json = test_support::readFileText("trace.json");
    EXPECT_NE(json.find("\"reached\": false"), std::string::npos) << json;
    EXPECT_NE(json.find("\"visited\": 3, \"limitReached\": true"), std::string::npos) << json;

    // The same request with room to finish reaches the goal, so the failure above was the limit's
    // doing and not the grid's.
    o.settings.idaLimit = 10000000;
    ASSERT_EQ(run(o, errors), EXIT_SUCCESS) << errors;
    EXPECT_NE(test_support::readFileText("trace.json").find("\"reached\": true"),
              std::string::npos);
}

}  // namespace
