// The explorer's window: its state, its buttons' actions and one pass of its loop.
#pragma once

#include "search_settings.h"
#include "trace.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct WindowLayout;

namespace explorer {

struct ExplorerState {
    SearchSettings settings;
    bool hasTrace = false;
    Trace trace;
    std::array<TraceSummary, kSearchChoiceCount> comparison{};
    std::int32_t step = 0;
    bool playing = false;
    int paceIndex = 0;
    std::uint32_t lastStepTime = 0;
    std::string gridPath;
    GridSetup savedSetup;                   // as the file holds it, for "not saved"
    std::vector<std::string> fileComments;  // the grid file's own, which Save writes back
    bool cheapestShown = false;             // the cheapest path drawn beside the found one
    // The next pop framed on the grid; off at first, so the grid shows the demos' picture.
    bool nextPopShown = false;
    std::string message;
    std::int32_t hoverX = -1;
    std::int32_t hoverY = -1;
    bool redraw = true;
};

extern ExplorerState explorerState;

// Paces of playback, in milliseconds a step, slowest first.
constexpr std::int32_t kPaces[] = {1000, 500, 250, 100, 50, 20, 10};
constexpr int kPaceCount = sizeof kPaces / sizeof kPaces[0];

// Everything back to a fresh start with the grid file at path (not read here).
void resetExplorerState(const std::string& gridPath);

// Runs the chosen search under the state's rules on the grid as it is and shows its end; with
// no start or goal placed it says so instead.
void runSearch(SearchChoice choice);

// The rules and the weight changed: the search of the key in use runs again under them, when
// there is one to run.
void changeSettings(const SearchSettings& settings);

// Reads the grid file over the grid; a refused file leaves everything as it was and says why.
bool openGrid();
// Writes the grid to the grid file, or says why not.
bool saveGrid();

// Moves to step k, held to 0 ... the number of records.
void goToStep(std::int32_t k);

// One pass: every waiting event, playback, and the frame when anything shown changed. False
// when the user quits.
bool explorerPass();

// The window's picture of the current state, drawn now (the passes draw only on change).
void drawExplorer();

// The buttons and the grid's picture of step k (held to the trace) drawn by the demos' own
// renderer: the marks and links of the first k records, and the path at the end, as the demos
// draw it once their playback has run out.
void drawStepPicture(const Trace& trace, std::int32_t k);

// The caption, size and buttons of the window, for start-up.
const WindowLayout& explorerLayout();

// The panel starts right of the brush swatch, which the renderer draws at 750 ... 799, in two
// columns: the step, the cell and the result; the open list, the algorithm and the help.
constexpr int kPanelX = 808;
constexpr int kPanelColumnWidth = 396;
constexpr int kWindowWidth = kPanelX + 2 * kPanelColumnWidth;
constexpr int kWindowHeight = 600;
// The button row runs along the foot of the window; it skips the swatch, so its right part
// lies under the panel's first column, whose lines end above it.
constexpr int kButtonRowY = 536;

}  // namespace explorer
