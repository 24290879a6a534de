// The explorer's window started headless for a test: its assets in a scratch folder, its state
// attached as the application attaches it, the clock stepped and the pointer off the grid; all
// of it undone after the test. With it the steps its tests share: keys, a grid from rows, the
// panel's lines.
#pragma once

#include "explorer_app.h"
#include "explorer_startup.h"

#include "ascii_setup.h"
#include "demo_fixture.h"
#include "demo_startup.h"
#include "stepped_clock.h"
#include "test_frame_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace explorer_test {

// The window's state, owned here as the application owns it.
inline explorer::ExplorerState& windowState() {
    static explorer::ExplorerState state;
    return state;
}

// Input to the window, each event followed by a pass of its loop.
inline const test_support::FrameDriver& windowInput() {
    static const test_support::FrameDriver input =
        test_support::testFrameDriver([] { return explorer::explorerPass(windowState()); });
    return input;
}

// Starts the window on the dummy driver with the state attached and opening gridPath, the clock
// stepped and the pointer off the grid, so no cell is framed as the one pointed at.
inline void openWindow(const char* gridPath) {
    ASSERT_TRUE(explorer::startExplorerWindow("search_explorer"));
    explorer::resetExplorerState(windowState(), gridPath);
    explorer::attachWindowState(&windowState());
    test_support::SteppedClock::install(5000);
    windowInput().moveTo(1000, 300);
}

// Undoes openWindow: the window shut and the state emptied and let go.
inline void closeWindow() {
    demo::shutdownDemo();
    explorer::resetExplorerState(windowState(), "");
    explorer::attachWindowState(nullptr);
}

// The window's panel as it would draw it now: both columns, a line each.
inline std::string panelText() {
    const explorer::PanelColumns columns = explorer::explorerPanelColumns(windowState());
    std::string text;
    for (const auto* column : {&columns.first, &columns.second}) {
        for (const explorer::PanelLine& line : *column) {
            text += line.text + "\n";
        }
    }
    return text;
}

// Whether a line of the panel's first column is text, whole.
inline bool panelSays(const std::string& text) {
    bool said = false;
    for (const explorer::PanelLine& line : explorer::explorerPanelColumns(windowState()).first) {
        said = said || line.text == text;
    }
    return said;
}

class ExplorerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        assets_ = std::make_unique<demo_test::AssetDirectory>();
        openWindow("grid.txt");
    }
    void TearDown() override {
        closeWindow();
        demo_test::resetProgramState();
        assets_.reset();
    }

    // A key pressed and let go; unicode is the character it types, if any.
    static void key(SDLKey sym, Uint16 unicode = 0) { windowInput().key(sym, unicode); }

    // Keys as a learner presses them: characters typed, '\b' Backspace, '\n' Enter.
    static void press(const std::string& keys) {
        for (const char c : keys) {
            if (c == '\b') {
                windowInput().key(SDLK_BACKSPACE, 8);
            } else if (c == '\n') {
                windowInput().key(SDLK_RETURN, 13);
            } else {
                windowInput().type(c);
            }
        }
    }

    // Opens the grid of rows, runs the key's search and shows it.
    static void load(const std::vector<std::string>& rows, explorer::SearchChoice choice) {
        explorer::installDemoSetup(makeAsciiSetup(rows));
        explorer::runSearch(windowState(), choice);
        windowInput().idlePasses(1);
    }

    // The same under settings of its own, which stay the window's.
    static void load(const std::vector<std::string>& rows,
                     const explorer::SearchSettings& settings) {
        explorer::installDemoSetup(makeAsciiSetup(rows));
        windowState().settings = settings;
        explorer::runSearch(windowState(), settings.choice);
        windowInput().idlePasses(1);
    }

private:
    std::unique_ptr<demo_test::AssetDirectory> assets_;
};

}  // namespace explorer_test
