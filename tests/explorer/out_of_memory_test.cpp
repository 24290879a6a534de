// Running out of memory in an action: without a window the run stops with one line and exit
// status 1, in the window the key's action leaves what was there and the panel says so; and the
// JSON export needs little more than the trace it writes.
#include "out_of_memory.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "grid_file_io.h"
#include "trace_json.h"

#include "allocation_limit.h"
#include "ascii_setup.h"
#include "demo_fixture.h"
#include "demo_startup.h"
#include "explorer_window_fixture.h"
#include "file_bytes.h"
#include "sdl_events.h"
#include "stepped_clock.h"
#include "test_frame_driver.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

explorer::ExplorerState& explorerState = explorer_test::windowState();
const test_support::FrameDriver& input = explorer_test::windowInput();
using test_support::HeapLimit;

// An open square of side cells, start and goal in opposite corners: its search closes them all.
std::string squareText(int side) {
    std::string text;
    for (int y = 0; y < side; ++y) {
        text += std::string(static_cast<std::size_t>(side), '.') + "\n";
    }
    return text + "start 0 0\ngoal " + std::to_string(side - 1) + " " + std::to_string(side - 1) +
           "\n";
}

bool onlyTheseFiles(const std::vector<std::string>& names) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) {
            return false;
        }
        count += std::find(names.begin(), names.end(), name) != names.end() ? 1 : 0;
    }
    return count == names.size();
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        ASSERT_TRUE(test_support::writeFileText("big.txt", squareText(160)));
    }
    void TearDown() override {
        for (const char* file : {"big.txt", "trace.json", "step.png"}) {
            std::remove(file);
        }
        demo_test::resetProgramState();
        assets_.reset();
    }

    static int run(const explorer::ExplorerOptions& options, std::string& errors) {
        ::testing::internal::CaptureStderr();
        const int status = explorer::runHeadless("search_explorer", options);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    static explorer::ExplorerOptions options() {
        explorer::ExplorerOptions o;
        o.gridPath = "big.txt";
        o.settings.choice = explorer::SearchChoice::Dijkstra;
        return o;
    }

    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

TEST_F(OutOfMemory, AHeadlessRunStopsWithOneLineAndWritesNothing) {
    struct Case {
        const char* what;
        bool exportJson;
        bool picture;
    };
    for (const Case& c :
         {Case{"--export", true, false}, Case{"--png", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        explorer::ExplorerOptions o = options();
        o.exportPath = c.exportJson ? "trace.json" : "";
        o.pngPath = c.picture ? "step.png" : "";
        std::string errors;
        int status = 0;
        {
            const HeapLimit limit(test_support::heapBytesHeld() + (256 << 10));
            status = run(o, errors);
        }
        EXPECT_EQ(status, EXIT_FAILURE);
        EXPECT_EQ(errors,
                  "search_explorer: big.txt: out of memory; stopped, nothing more written\n");
        EXPECT_TRUE(onlyTheseFiles({"big.txt"}));
    }
}

// The text of a search that closes every cell is several times the trace; it is written as it
// is made, so the export fits in what the search itself took and a small buffer.
TEST_F(OutOfMemory, TheExportNeedsLittleMoreThanTheTrace) {
    std::string errors;
    const std::size_t before = test_support::heapBytesHeld();
    test_support::resetHeapPeak();
    ASSERT_EQ(run(options(), errors), EXIT_SUCCESS) << errors;
    const std::size_t search = test_support::heapPeak() - before;

    explorer::ExplorerOptions o = options();
    o.exportPath = "trace.json";
    int status = 0;
    {
        const HeapLimit limit(test_support::heapBytesHeld() + search + (256 << 10));
        status = run(o, errors);
    }
    ASSERT_EQ(status, EXIT_SUCCESS) << errors;

    explorer::GridSetup setup;
    std::string message;
    ASSERT_TRUE(explorer::loadGridFile("big.txt", setup, message)) << message;
    const std::string expected = explorer::traceJson(explorer::buildTrace(setup, o.settings));
    EXPECT_GT(expected.size(), search) << "the text must be larger than the search's memory";
    const std::vector<std::uint8_t> written = test_support::readFileBytes("trace.json");
    EXPECT_TRUE(std::string(written.begin(), written.end()) == expected);
}

class OutOfMemoryInTheWindow : public OutOfMemory {
protected:
    void SetUp() override {
        OutOfMemory::SetUp();
        explorer_test::openWindow("big.txt");
    }
    void TearDown() override {
        explorer_test::closeWindow();
        OutOfMemory::TearDown();
    }
};

// k, Enter and v build new traces: out of memory, the last search stays as it was, on a large
// grid and on the demos' grid.
TEST_F(OutOfMemoryInTheWindow, AKeyThatRunsOutKeepsTheLastSearchAndSaysSo) {
    struct Case {
        const char* what;
        bool demoGrid;
        SDLKey key;
    };
    for (const Case& c :
         {Case{"k on a large grid", false, SDLK_k},
          Case{"Enter on a large grid", false, SDLK_RETURN},
          Case{"k on the demos' grid", true, SDLK_k}, Case{"v on the demos' grid", true, SDLK_v}}) {
        SCOPED_TRACE(c.what);
        if (c.demoGrid) {
            explorer::installSetup(explorerState, makeAsciiSetup({"S...", "....", "...G"}));
        } else {
            ASSERT_TRUE(explorer::openGrid(explorerState)) << explorerState.message;
        }
        explorer::runSearch(explorerState, explorer::SearchChoice::AStar);
        input.idlePasses(1);
        ASSERT_TRUE(explorerState.hasTrace);
        const std::size_t steps = explorerState.trace.steps.size();
        const std::int32_t step = explorerState.step;
        {
            const HeapLimit limit(test_support::heapBytesHeld() + (c.demoGrid ? 2048 : 64 << 10));
            input.key(c.key, 0);
        }
        EXPECT_EQ(explorerState.message, explorer::outOfMemoryNote());
        EXPECT_TRUE(explorerState.hasTrace);
        EXPECT_FALSE(explorerState.comparing);
        EXPECT_EQ(explorerState.settings.choice, explorer::SearchChoice::AStar);
        EXPECT_EQ(explorerState.trace.steps.size(), steps);
        EXPECT_EQ(explorerState.step, step);
        input.idlePasses(1);
    }
}

}  // namespace
