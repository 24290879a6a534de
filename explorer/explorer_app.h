// The explorer's window: its state, its buttons' actions and one pass of its loop.
#pragma once

#include "demo_grid.h"
#include "explorer_layout.h"
#include "grid_file.h"
#include "grid_painting.h"
#include "grid_view.h"
#include "lifelong_planning_search.h"
#include "main_loop.h"
#include "panel_text.h"
#include "scenario_window.h"
#include "search_settings.h"
#include "side_by_side.h"
#include "step_state.h"
#include "trace.h"
#include "trace_keyframes.h"
#include "window_exercises.h"

#include <array>
#include <cstdint>
#include <memory>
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
    // Searches side by side: the list and how they are stepped, and while they are shown their
    // traces, stepped together by step (trace is then the first of them).
    SideBySide sideBySide;
    bool comparing = false;
    std::vector<Trace> comparedTraces;
    std::string message;
    std::int32_t hoverX = -1;
    std::int32_t hoverY = -1;
    bool redraw = true;
    // A grid of another size than the demos' is held here, and the demos' grid goes unused.
    bool largeGrid = false;
    GridSetup largeSetup;
    // Raised by every change of largeSetup (noteLargeGridChanged), so that the lesson's link
    // is written again only when the grid changed.
    std::uint64_t largeGridRevision = 0;
    // Only a grid read from our own text is saved back over its file.
    GridFileFormat sourceFormat = GridFileFormat::Text;
    GridView view{kGridWidth, kGridHeight, kGridAreaWidth, kGridAreaHeight};
    bool panning = false;  // the right button is held over the grid
    PaintStroke stroke;
    // The marks of the step shown through the view, worked out once a step.
    StepState shownState;
    TraceKeyframes shownKeyframes;  // of the trace, built with the first state shown
    std::int32_t shownStep = -1;
    WindowExercises exercises;  // prediction, heat maps and the heuristic check's cells
    // The lpa key's planner as its last search left it, for r to replan after painting.
    std::shared_ptr<LifelongPlanner> planner;
    // Every cell's cheapest route from the start under the trace's rules, for the cell's
    // figures; null when no run made them (searches side by side).
    std::shared_ptr<const CheapestRoutes> cheapest;
    // After a replanning, the cells whose cost it changed, outlined; empty otherwise.
    std::vector<CellPosition> replanChanged;
    // The scenario file opened as the grid file, and the problem of it shown.
    ShownScenario scenario;
};

// The window's buttons act on the state attached here (their actions take no argument): the
// application attaches the state it owns while its window runs, nullptr after.
void attachWindowState(ExplorerState* state);
ExplorerState* attachedWindowState();

// The grid as it is now: the demos' grid, or the large one.
GridSetup currentSetup(const ExplorerState& s);

// The setup becomes the grid shown, on the demos' grid when it has their size, and the grid
// as its file holds it; the view starts zoomed to fit.
void installSetup(ExplorerState& s, const GridSetup& setup);

// Paces of playback, in milliseconds a step, slowest first.
constexpr std::int32_t kPaces[] = {1000, 500, 250, 100, 50, 20, 10};
constexpr int kPaceCount = sizeof kPaces / sizeof kPaces[0];
constexpr int kDefaultPaceIndex = 3;  // 100 ms a step

// Everything back to a fresh start with the grid file at path (not read here).
void resetExplorerState(ExplorerState& s, const std::string& gridPath);

// Runs the chosen search under the state's rules on the grid as it is and shows its end; with
// no start or goal placed it says so instead.
void runSearch(ExplorerState& s, SearchChoice choice);
// The same with every setting given, the key and its form among them.
void runSearch(ExplorerState& s, const SearchSettings& settings);

// The trace of run shown at its end, its comparison made at once or beside the passes.
void showTracedRun(ExplorerState& s, TracedRun run);

// No search shown: the trace is dropped and the grid's marks cleared.
void dropTrace(ExplorerState& s);

// The rules and the weight changed: the search of the key in use runs again under them, when
// there is one to run.
void changeSettings(ExplorerState& s, const SearchSettings& settings);

// Shows the searches of the state's side-by-side list (the demos' three keys and Dijkstra's
// under the rules in use when it is empty) on the grid as it is, stepped together, at their
// end; with no start or goal placed it says so instead. stopComparing goes back to one search.
void startComparing(ExplorerState& s);
void stopComparing(ExplorerState& s);

// Reads the grid file over the grid; a refused file leaves everything as it was and says why.
bool openGrid(ExplorerState& s);
// Writes the grid to the grid file, or says why not.
bool saveGrid(ExplorerState& s);
// Where a platform keeps a saved grid file beyond the file (the browser's storage): false, with
// why, when it kept nothing, and the save then says it did not save. Null on the desktop.
extern bool (*keepSavedGrid)(const std::string& path, std::string& why);
// Whether the grid differs from what its file holds.
bool gridUnsaved(const ExplorerState& s);

// The steps there are: the trace's records, or the shared steps of the searches side by side.
std::int32_t stepCount(const ExplorerState& s);

// Moves to step k, held to 0 ... the number of records.
void goToStep(ExplorerState& s, std::int32_t k);

// One pass: every waiting event, playback, and the frame when anything shown changed. False
// when the user quits.
bool explorerPass(ExplorerState& s);

// What the loop waits for after a pass: the next step while it plays, otherwise an input (each
// pass shows what it draws).
LoopWait explorerWait(const ExplorerState& s);

// The window's picture of the current state, drawn now (the passes draw only on change).
void drawExplorer(ExplorerState& s);

// The panel's lines as drawExplorer draws them beside the grid: its two columns and the help.
PanelColumns explorerPanelColumns(const ExplorerState& s);

// The buttons and the grid's picture of step k (held to the trace) drawn by the demos' own
// renderer: the marks and links of the first k records, and the path at the end, as the demos
// draw it once their playback has run out.
void drawStepPicture(const Trace& trace, std::int32_t k);
// The same with the window's own layer over it (the coordinates), as the pictures written to
// files show the demos' grid.
void drawFramedStepPicture(const Trace& trace, std::int32_t k);

// The caption, size and buttons of the window, for start-up.
const WindowLayout& explorerLayout();

}  // namespace explorer
