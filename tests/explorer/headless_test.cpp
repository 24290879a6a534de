// search_explorer without a window: the trace and the picture it writes for a lesson, and the
// one line it writes when it cannot.
#include "command_line.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "trace_json.h"

#include "ascii_setup.h"
#include "demo_fixture.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "file_bytes.h"
#include "grid_file.h"
#include "screen.h"
#include "surface_pixels.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using explorer::ExplorerOptions;
using explorer::SearchChoice;

const std::vector<std::string> kWorkedGrid = {"...S", "G..."};

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        ASSERT_TRUE(test_support::writeFileText(
            "room.txt", explorer::formatGridText(makeAsciiSetup(kWorkedGrid))));
    }
    void TearDown() override {
        for (const char* file : {"room.txt", "trace.json", "step.png", "bare.txt"}) {
            std::remove(file);
        }
        demo_test::resetProgramState();
        assets_.reset();
    }

    static ExplorerOptions options(SearchChoice choice) {
        ExplorerOptions o;
        o.gridPath = "room.txt";
        o.settings.choice = choice;
        return o;
    }

    // Runs headless and gives the exit status and what went to stderr.
    static int run(const ExplorerOptions& o, std::string& stderrText) {
        ::testing::internal::CaptureStderr();
        const int status = explorer::runHeadless("search_explorer", o);
        stderrText = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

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
    ASSERT_TRUE(test_support::writeFileText("room.txt",
                                            explorer::formatGridText(makeAsciiSetup(kWorkedGrid)) +
                                                "key breadth\ndiagonals never\nweight 3\n"));
    struct Case {
        std::vector<const char*> args;
        const char* head;
    };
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
        EXPECT_EQ(json.substr(0, std::string(c.head).size()), c.head) << json.substr(0, 120);
    }
}

// The picture decoded again, as RGB rows.
std::vector<png_byte> decodePng(const char* path, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<png_byte> pixels;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        return pixels;
    }
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        pixels.clear();
    }
    width = image.width;
    height = image.height;
    return pixels;
}

TEST_F(Headless, PictureOfAStepIsTheGridTheWindowShowsAtThatStep) {
    struct Case {
        bool stepGiven;
        std::int32_t step;
    };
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
        const explorer::Trace trace =
            explorer::buildTrace(makeAsciiSetup(kWorkedGrid), SearchChoice::DirectionSign);
        explorer::installDemoSetup(trace.setup);
        explorer::drawStepPicture(
            trace, c.stepGiven ? c.step : static_cast<std::int32_t>(trace.steps.size()));
        int differing = 0;
        for (png_uint_32 y = 0; y < height; ++y) {
            for (png_uint_32 x = 0; x < width; ++x) {
                const Colour shown =
                    colourAt(demoScreen->surface, static_cast<int>(x), static_cast<int>(y));
                const png_byte* p = &png[(y * width + x) * 3];
                if (shown.r != p[0] || shown.g != p[1] || shown.b != p[2]) {
                    ++differing;
                }
            }
        }
        shutdownDemo();
        EXPECT_EQ(differing, 0) << "pixels unlike the window's at step " << c.step;
    }
}

TEST_F(Headless, WhatCannotBeDoneIsOneLineAndAFailingStatus) {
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
    EXPECT_EQ(errors.rfind("search_explorer: cannot write 'no-such-folder/trace.json': ", 0), 0u)
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(test_support::readFileBytes("step.png").empty()) << "no picture past the end";
}

// A grid of another size is drawn on a picture of its own: 24 pixels a cell while that stays
// within 2048 pixels a side, fewer beyond.
TEST_F(Headless, APictureOfAnotherSizeOfGridTakesTheGridsSize) {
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
        for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
            red = red || (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 0);
        }
        EXPECT_TRUE(red) << c.columns << " x " << c.rows;
    }
}

TEST_F(Headless, AMapWithoutAStartOrGoalSaysHowToSearchIt) {
    ASSERT_TRUE(test_support::writeFileText("room.txt", "type octile\nheight 1\nwidth 2\nmap\n..\n"));
    ExplorerOptions o = options(SearchChoice::AStar);
    o.exportPath = "trace.json";
    std::string errors;
    EXPECT_EQ(run(o, errors), EXIT_FAILURE);
    EXPECT_EQ(errors, "search_explorer: room.txt: the map has no start; place both in the window "
                      "(s and g), or run a scenario file with --scen\n");
}

}  // namespace
