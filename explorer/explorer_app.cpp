// The explorer's loop: the demos' editing of the grid, stepping through the trace, and a frame
// drawn by the demos' own renderer with the panel beside it.
#include "explorer_app.h"

#include "out_of_memory.h"
#include "quoted_text.h"

#include "any_angle_search.h"
#include "app_state.h"
#include "demo_grid.h"
#include "demo_input.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_background_search.h"
#include "explorer_comparison.h"
#include "explorer_keys.h"
#include "frontier_picture.h"
#include "grid_coordinates.h"
#include "grid_file_io.h"
#include "grid_painting.h"
#include "grid_picture.h"
#include "grid_renderer.h"
#include "jump_point_search.h"
#include "key_names.h"
#include "key_repeat_check.h"
#include "lifelong_planning_search.h"
#include "lesson_source.h"
#include "link_marks.h"
#include "pan_keys.h"
#include "panel_view.h"
#include "pointer.h"
#include "replan_key.h"
#include "replan_marks.h"
#include "screen.h"
#include "side_by_side_view.h"
#include "step_state.h"
#include "tick_source.h"
#include "two_frontier_search.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

namespace explorer {

bool (*keepSavedGrid)(const std::string& path, std::string& why) = nullptr;

namespace {

constexpr std::uint32_t kComparisonPollMs = 50;
// The state of the window that runs, for its buttons' actions, which take no argument.
ExplorerState* windowState = nullptr;

// Colours no other mark uses: the pointer's frame is not a closed cell's blue, the cheapest
// path not an open cell's green.
constexpr Colour kHoverFrame{255, 0, 255, 0};
constexpr Colour kNextPopFrame{255, 150, 0, 0};
constexpr Colour kWentWrongFrame{128, 0, 128, 0};
constexpr Colour kCheapestPath{0, 140, 140, 0};
// Three pixels wide, below the centres.
constexpr int kCheapestRowOffsets[] = {2, 3, 4};

// The buttons' bitmaps are this wide; the row runs from the left edge without gaps but the
// one that keeps the brush swatch (750 ... 799) clear.
constexpr int kButtonWidth = 128;
constexpr int kSwatchLeft = 750;

// A button's action takes no argument, so each key gets its own instance.
template <int Index>
void runKindAt() {
    // A button runs its key's one-sided search.
    windowState->settings.twoFrontiers = false;
    windowState->settings.jumpPoints = false;
    windowState->settings.iterativeDeepening = false;
    runSearch(*windowState, kSearchKinds[Index].choice);
}
void openButton() {
    openGrid(*windowState);
}
void saveButton() {
    saveGrid(*windowState);
}

constexpr int kButtonCount = kSearchChoiceCount + 2;
using ButtonList = std::array<ButtonRow, kButtonCount>;

// The x of the slot-th button: side by side, and past the swatch once the next would reach it.
constexpr int buttonX(int slot) {
    const int perSide = kSwatchLeft / kButtonWidth;
    return slot < perSide ? slot * kButtonWidth : kPanelX + (slot - perSide) * kButtonWidth;
}
static_assert(buttonX(kButtonCount - 1) + kButtonWidth <= kWindowWidth,
              "the button row fits the window");

// One button per key, in the list's order, then Open and Save.
template <int... Index>
ButtonList buttonsFor(std::integer_sequence<int, Index...> /*keys*/) {
    return ButtonList{{
        {buttonX(Index), kSearchKinds[Index].button, runKindAt<Index>}...,
        {buttonX(kSearchChoiceCount), "Open", openButton},
        {buttonX(kSearchChoiceCount + 1), "Save", saveButton},
    }};
}

// An edit of the grid, the start or the goal makes the trace a record of another grid.
// A search needs both markers; without them the window says so and shows none.
bool markersPlaced(ExplorerState& s, const GridSetup& setup) {
    if (setup.hasStart() && setup.hasGoal()) {
        return true;
    }
    dropTrace(s);
    s.message = "Place a start (s) and a goal (g) on the grid first";
    return false;
}

void dropTraceIfEdited(ExplorerState& s) {
    // After every event: a large grid is compared where it is held, not copied.
    if (s.hasTrace && (s.largeGrid ? s.largeSetup != s.trace.setup
                                   : captureDemoSetup() != s.trace.setup)) {
        dropTrace(s);
    } else if (searchBesidePending() && searchBesideOtherThan(currentSetup(s))) {
        cancelSearchBeside();
    }
}

// The keys of stepping, playing and choosing; the demos' editing keys were handled before.
void onKey(ExplorerState& s, const SDL_keysym& key) {
    if (panFromKey(s, key)) {
        return;
    }
    if (const KeyAction action = keyAction(key)) {
        action(s);
    }
}

bool overGridArea() {
    const PointerPosition pointer = readPointer();
    return pointer.x >= 0 && pointer.y >= 0 && pointer.x < kGridAreaWidth &&
           pointer.y < kGridAreaHeight;
}

// The wheel zooms and the right button pans, over the grid; true for an event they took.
bool handleViewEvent(ExplorerState& s, const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        const Uint8 button = event.button.button;
        if (button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN) {
            if (event.type == SDL_MOUSEBUTTONDOWN && overGridArea()) {
                const PointerPosition pointer = readPointer();
                s.redraw |=
                    s.view.zoomAround(pointer.x, pointer.y, button == SDL_BUTTON_WHEELUP ? 1 : -1);
            }
            return true;
        }
        if (button == SDL_BUTTON_RIGHT) {
            s.panning = event.type == SDL_MOUSEBUTTONDOWN && overGridArea();
            return true;
        }
    }
    if (event.type == SDL_MOUSEMOTION && s.panning) {
        s.redraw |= s.view.panBy(event.motion.xrel, event.motion.yrel);
        return true;
    }
    return false;
}

void handleExplorerEvent(ExplorerState& s, const SDL_Event& event) {
    if (handleViewEvent(s, event) || takeQuizEvent(s, event)) {
        return;
    }
    // Painting, s and g through the view; the brush digits, Escape and the buttons exactly as
    // in the demos.
    const bool throughView =
        takePaintEvent(s, event) ||
        (event.type == SDL_KEYDOWN && placeMarkerThroughView(s, event.key.keysym));
    if (!throughView) {
        demo::handleEvent(event);
    }
    if (event.type == SDL_KEYDOWN) {
        onKey(s, event.key.keysym);
    }
    dropTraceIfEdited(s);
    // Any event may have changed what is shown: a button's look, a painted cell, the brush.
    s.redraw = true;
}

void advancePlay(ExplorerState& s) {
    if (!s.playing) {
        return;
    }
    const std::uint32_t now = readTicks();
    const auto pace = static_cast<std::uint32_t>(kPaces[s.paceIndex]);
    const std::uint32_t due = (now - s.lastStepTime) / pace;
    if (due == 0) {
        return;
    }
    s.lastStepTime += due * pace;
    const std::int32_t room = stepCount(s) - s.step;
    goToStep(s, s.step + static_cast<std::int32_t>(std::min<std::uint32_t>(due, room)));
    if (s.step >= stepCount(s)) {
        s.playing = false;
    }
}

void followPointer(ExplorerState& s) {
    const PointerPosition pointer = readPointer();
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (!s.view.cellAt(pointer.x, pointer.y, x, y)) {
        x = -1;
        y = -1;
    }
    if (x != s.hoverX || y != s.hoverY) {
        s.hoverX = x;
        s.hoverY = y;
        s.redraw = true;
    }
}

// A frame two pixels wide around the cell, or around a square of six pixels centred on it
// where cells are smaller.
void drawCellFrame(Screen& screen, const GridView& view, std::int32_t x, std::int32_t y,
                   Colour colour) {
    const int size = std::max(view.zoom().pixels, 6);
    const int left = static_cast<int>(view.centreX(x)) - size / 2;
    const int top = static_cast<int>(view.centreY(y)) - size / 2;
    screen.fillRect(left, top, size, 2, colour);
    screen.fillRect(left, top + size - 2, size, 2, colour);
    screen.fillRect(left, top, 2, size, colour);
    screen.fillRect(left + size - 2, top, 2, size, colour);
}

void drawHoverFrame(Screen& screen, const ExplorerState& s) {
    if (s.hoverX >= 0) {
        drawCellFrame(screen, s.view, s.hoverX, s.hoverY, kHoverFrame);
    }
}

// The entry that comes out next, framed as the open list marks it.
void drawNextPopFrame(Screen& screen, const ExplorerState& s) {
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (s.hasTrace && s.nextPopShown && nextPop(s.trace, s.step, x, y)) {
        drawCellFrame(screen, s.view, x, y, kNextPopFrame);
    }
}

// At the record where a dearer path went wrong, the cell it closed too dear, framed.
void drawWentWrongFrame(Screen& screen, const ExplorerState& s) {
    const std::int32_t index = s.hasTrace ? s.trace.summary.firstCostlyClose : -1;
    if (index >= 0 && !s.comparing && s.step == index + 1 && !wrongTurnAsked(s)) {
        const TraceRecord& record = s.trace.steps[static_cast<std::size_t>(index)].record;
        drawCellFrame(screen, s.view, static_cast<std::int32_t>(record.x),
                      static_cast<std::int32_t>(record.y), kWentWrongFrame);
    }
}

// The cheapest path in a colour of its own, a little below the found path's red lines so both
// show where they share cells.
void drawCheapestPath(Screen& screen, const ExplorerState& s) {
    if (!s.hasTrace || !s.cheapestShown) {
        return;
    }
    const std::vector<CellPosition>& path = s.trace.summary.cheapestPath;
    for (std::size_t i = 1; i < path.size(); ++i) {
        for (int offset : kCheapestRowOffsets) {
            const GridView& view = s.view;
            screen.drawLine(static_cast<int>(view.centreX(path[i - 1].x)),
                            static_cast<int>(view.centreY(path[i - 1].y)) + offset,
                            static_cast<int>(view.centreX(path[i].x)),
                            static_cast<int>(view.centreY(path[i].y)) + offset, kCheapestPath);
        }
    }
}

// The marks of the step through the view, from the state kept for the step shown.
void drawViewedPicture(Screen& screen, ExplorerState& s) {
    const GridSetup setup = currentSetup(s);
    GridPicture picture;
    picture.setup = &setup;
    if (s.hasTrace) {
        if (s.shownStep != s.step) {
            if (s.shownStep < 0) {
                s.shownState = StepState{};
                s.shownKeyframes = buildTraceKeyframes(s.trace);
            }
            moveStepState(s.trace, s.shownKeyframes, s.shownState, s.step);
            s.shownStep = s.step;
        }
        picture.state = &s.shownState;
        if (s.step >= stepCount(s) && s.trace.summary.reached) {
            picture.path = &s.trace.summary.path;
        }
    }
    drawGridPicture(screen.surface, s.view, picture);
}

}  // namespace

void attachWindowState(ExplorerState* state) {
    windowState = state;
}

ExplorerState* attachedWindowState() {
    return windowState;
}

std::int32_t stepCount(const ExplorerState& s) {
    return s.comparing ? sharedStepCount(s.comparedTraces, s.sideBySide.by)
                       : static_cast<std::int32_t>(s.trace.steps.size());
}

const WindowLayout& explorerLayout() {
    static const ButtonList buttons =
        buttonsFor(std::make_integer_sequence<int, kSearchChoiceCount>{});
    static const WindowLayout layout{"Search Explorer", kWindowWidth, kWindowHeight, buttons.data(),
                                     buttons.size()};
    return layout;
}

GridSetup currentSetup(const ExplorerState& s) {
    return s.largeGrid ? s.largeSetup : captureDemoSetup();
}

void installSetup(ExplorerState& s, const GridSetup& setup) {
    s.largeGrid = !setup.isDemoSize();
    if (s.largeGrid) {
        s.largeSetup = setup;
        noteLargeGridChanged(s);
    } else {
        installDemoSetup(setup);
        s.largeSetup = GridSetup{};
    }
    s.view = GridView(setup.width, setup.height, kGridAreaWidth, kGridAreaHeight);
    s.view.zoomToFit();
    s.panning = false;
    s.stroke = PaintStroke{};  // a stroke held over the grid before ends with it
    s.savedSetup = setup;
    s.redraw = true;
}

void resetExplorerState(ExplorerState& s, const std::string& gridPath) {
    // Assigned from a named fresh state: GCC 12's optimiser takes the members of a temporary
    // this large for uninitialised in its destructor.
    cancelSearchBeside();
    cancelComparison();
    const ExplorerState fresh;
    s = fresh;
    s.paceIndex = kDefaultPaceIndex;
    s.gridPath = gridPath;
    s.savedSetup = captureDemoSetup();
}

void dropTrace(ExplorerState& s) {
    cancelSearchBeside();
    cancelComparison();
    s.shownStep = -1;
    s.comparing = false;
    s.comparedTraces.clear();
    s.hasTrace = false;
    s.cheapest.reset();
    s.replanChanged.clear();
    s.playing = false;
    s.step = 0;
    resetMarks();
    s.redraw = true;
}

void changeSettings(ExplorerState& s, const SearchSettings& settings) {
    s.settings = settings;
    s.redraw = true;
    if (s.hasTrace) {
        runSearch(s, settings.choice);
    }
}

void runSearch(ExplorerState& s, SearchChoice choice) {
    SearchSettings settings = s.settings;
    settings.choice = choice;
    runSearch(s, settings);
}

void runSearch(ExplorerState& s, const SearchSettings& settings) {
    s.redraw = true;
    const GridSetup setup = currentSetup(s);
    const bool placed = setup.hasStart() && setup.hasGoal();
    std::string refusal;
    const bool refused =
        placed && ((usesJumpPoints(settings) && !jumpPointsFit(setup, settings, refusal)) ||
                   (usesAnyAngle(settings) && !anyAngleFits(setup, refusal)) ||
                   (usesReplanning(settings) && !replanningFits(settings, refusal)));
    if (placed && !refused && searchBeside(s, setup, settings)) {
        return;
    }
    // Built before anything changes, so that running out of memory leaves the last search.
    TracedRun built;
    if (placed && !refused) {
        built = buildTraceFirst(setup, settings);
    }
    s.comparing = false;
    s.comparedTraces.clear();
    s.settings = settings;
    if (!markersPlaced(s, setup)) {
        return;
    }
    if (refused) {
        cancelSearchBeside();
        cancelComparison();
        s.hasTrace = false;
        s.message = refusal;
        return;
    }
    keepPlanner(s, setup);
    showTracedRun(s, std::move(built));
}

void showTracedRun(ExplorerState& s, TracedRun built) {
    s.redraw = true;
    s.cheapest = built.cheapest;
    s.replanChanged.clear();
    s.trace = std::move(built.trace);
    // The comparison reads the trace's setup, settings and summary, not its steps.
    built.trace.setup = s.trace.setup;
    built.trace.settings = s.trace.settings;
    built.trace.summary = s.trace.summary;
    startComparison(s, std::move(built));
    s.hasTrace = true;
    s.shownStep = -1;
    s.playing = false;
    s.message.clear();
    goToStep(s, stepCount(s));
}

void startComparing(ExplorerState& s) {
    s.redraw = true;
    const GridSetup setup = currentSetup(s);
    if (!markersPlaced(s, setup)) {
        return;
    }
    if (s.sideBySide.searches.empty()) {
        for (SearchChoice key : {SearchChoice::DirectionSign, SearchChoice::Distance,
                                 SearchChoice::AStar, SearchChoice::Dijkstra}) {
            SearchSettings search = s.settings;
            search.choice = key;
            search.twoFrontiers = false;
            search.jumpPoints = false;
            search.iterativeDeepening = false;
            search.anyAngle = false;
            search.replanning = false;
            s.sideBySide.searches.push_back(search);
        }
    }
    std::vector<Trace> traces;
    for (const SearchSettings& search : s.sideBySide.searches) {
        traces.push_back(buildTrace(setup, search));
    }
    Trace first = traces.front();
    s.cheapest.reset();
    s.replanChanged.clear();
    s.comparedTraces = std::move(traces);
    s.trace = std::move(first);
    s.hasTrace = true;
    s.comparing = true;
    s.playing = false;
    s.message.clear();
    s.step = stepCount(s);
}

void stopComparing(ExplorerState& s) {
    runSearch(s, s.settings.choice);
}

bool gridUnsaved(const ExplorerState& s) {
    return currentSetup(s) != s.savedSetup;
}

bool openGrid(ExplorerState& s) {
    if (isScenarioPath(s.gridPath)) {
        return openScenario(s);
    }
    s.redraw = true;
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    if (!loadGridFile(s.gridPath, setup, choices, message)) {
        s.message = message;
        return false;
    }
    dropTrace(s);
    installSetup(s, setup);
    s.sourceFormat = choices.format;
    s.fileComments = choices.comments;
    s.settings = chosenSettings(s.settings, choices);
    s.scenario = ShownScenario{};
    s.message = "Opened " + shownPath(s.gridPath);
    return true;
}

bool saveGrid(ExplorerState& s) {
    s.redraw = true;
    if (s.sourceFormat != GridFileFormat::Text || !s.scenario.path.empty()) {
        s.message = shownPath(s.gridPath) + " is " +
                    (!s.scenario.path.empty() ? "a scenario file"
                     : s.sourceFormat == GridFileFormat::BenchmarkMap ? "a benchmark map"
                                                                    : "the stealth demo's map") +
                    "; Save writes grid text only, so it stays as it is";
        return false;
    }
    const GridSetup setup = currentSetup(s);
    std::string message;
    GridFileChoices choices;
    choices.comments = s.fileComments;
    choices.settings = s.settings;
    if (!saveGridFile(s.gridPath, setup, choices, message)) {
        s.message = message;
        return false;
    }
    std::string why;
    if (keepSavedGrid != nullptr && !keepSavedGrid(s.gridPath, why)) {
        s.message = "Not saved: " + why;
        return false;
    }
    s.savedSetup = setup;
    s.message = "Saved " + shownPath(s.gridPath);
    return true;
}

void goToStep(ExplorerState& s, std::int32_t k) {
    if (!s.hasTrace) {
        return;
    }
    const std::int32_t held = std::clamp<std::int32_t>(k, 0, stepCount(s));
    if (held != s.step) {
        s.step = held;
        s.redraw = true;
    }
}

void drawStepPicture(const Trace& trace, std::int32_t k) {
    showStepOnDemoGrid(trace, k);
    // pathShown belongs to the picture alone: outside it, s and g stay free to move the markers.
    // The links of a two-frontier search lead to both ends, and a replanning's are only those
    // it set again, so their paths are drawn apart.
    const bool ownPath = usesTwoFrontiers(trace.settings) || trace.summary.replanned;
    appState.pathShown = k >= static_cast<std::int32_t>(trace.steps.size()) && !ownPath ? 1 : 0;
    demoScreen->drawAll();
    drawGrid();
    appState.pathShown = 0;
    const GridView demoView(kGridWidth, kGridHeight, kGridWidth * kCellSize,
                            kGridHeight * kCellSize);
    drawLinkMarks(demoScreen->surface, demoView, demoGrid, appState.startX, appState.startY,
                  appState.goalX, appState.goalY);
    drawFrontierMarks(demoScreen->surface, demoView, trace, k, true);
    drawReplannedPath(demoScreen->surface, demoView, trace, k);
    drawJumpMarks(demoScreen->surface, demoView, trace, k);
}

void drawFramedStepPicture(const Trace& trace, std::int32_t k) {
    drawStepPicture(trace, k);
    drawGridCoordinates(demoScreen->surface,
                        GridView(kGridWidth, kGridHeight, kGridAreaWidth, kGridAreaHeight));
}

void drawExplorer(ExplorerState& s) {
    Screen& screen = *demoScreen;
    const bool demoPicture = !s.largeGrid && s.view.isDemoView();
    if (s.comparing) {
        drawSideBySide(s.comparedTraces, s.sideBySide.by, s.step, drawStepPicture);
        return;
    }
    if (!demoPicture) {
        screen.drawAll();
        drawViewedPicture(screen, s);
    } else if (s.hasTrace) {
        drawStepPicture(s.trace, s.step);
    } else {
        screen.drawAll();
        drawGrid();
    }
    {
        // What is drawn over the grid stays inside its area.
        const AreaClip clip(screen.surface, kGridAreaWidth, kGridAreaHeight);
        drawExerciseOverlays(screen, s);
        drawGridCoordinates(screen.surface, s.view);
        if (!demoPicture && s.hasTrace && !s.comparing) {
            drawFrontierMarks(screen.surface, s.view, s.trace, s.step, false);
            drawJumpMarks(screen.surface, s.view, s.trace, s.step);
        }
        if (s.hasTrace && !s.comparing) {
            drawReplanChanged(screen.surface, s.view, s.replanChanged);
        }
        drawCheapestPath(screen, s);
        drawNextPopFrame(screen, s);
        drawWentWrongFrame(screen, s);
        drawHoverFrame(screen, s);
    }

    drawPanel(screen, explorerPanelColumns(s));
}

PanelColumns explorerPanelColumns(const ExplorerState& s) {
    const bool demoPicture = !s.largeGrid && s.view.isDemoView();
    // A large grid is read where it is held, not copied on every pass.
    const GridSetup demoSetup = s.largeGrid ? GridSetup{} : captureDemoSetup();
    const GridSetup& setup = s.largeGrid ? s.largeSetup : demoSetup;
    PanelInput input;
    input.settings = s.settings;
    input.trace = s.hasTrace ? &s.trace : nullptr;
    input.step = s.step;
    input.state = !demoPicture && s.hasTrace && s.shownStep == s.step ? &s.shownState : nullptr;
    input.playing = s.playing;
    input.paceMs = kPaces[s.paceIndex];
    input.hoverX = s.hoverX;
    input.hoverY = s.hoverY;
    input.comparison = comparisonPending() ? nullptr : &s.comparison;
    input.cheapestCosts =
        s.cheapest != nullptr && !s.comparing ? &cheapestCostsOf(*s.cheapest) : nullptr;
    input.setup = &setup;
    input.fileName = s.gridPath;
    input.unsaved = setup != s.savedSetup;
    input.scenario = scenarioPanelLine(s);
    input.expectedLength = scenarioExpectedLine(s);
    const std::string searching = searchBesideNotice(readTicks());
    input.message = !s.message.empty()   ? s.message
                    : !searching.empty() ? searching
                                         : comparisonNotice(readTicks());
    // Through another view zooming and panning come in, and painting where cells are drawn
    // large enough for it.
    const std::vector<PanelLine> help = panelHelpLines(
        demoPicture              ? HelpView::DemoPicture
        : cellsPaintable(s.view) ? HelpView::PaintedView
                                 : HelpView::OtherView);
    hideExerciseAnswers(s, input);
    input.stealthLevels = s.sourceFormat == GridFileFormat::StealthMap;
    input.paintable = cellsPaintable(s.view);
    input.searching = searchBesidePending();
    return PanelColumns{panelLines(input), sidePanelLines(input), help};
}

LoopWait explorerWait(const ExplorerState& s) {
    LoopWait wait;
    if (s.redraw) {
        return wait;
    }
    if (s.playing) {
        wait.kind = LoopWait::Kind::Ticks;
        wait.ticks = s.lastStepTime + static_cast<std::uint32_t>(kPaces[s.paceIndex]);
        return wait;
    }
    // A comparison being made is asked after a few times a second.
    if (comparisonPending() || searchBesidePending()) {
        wait.kind = LoopWait::Kind::Ticks;
        wait.ticks = readTicks() + kComparisonPollMs;
        return wait;
    }
    wait.kind = LoopWait::Kind::Input;
    return wait;
}

namespace {

void noteOutOfMemory(ExplorerState& s) {
    s.message = outOfMemoryNote();
    s.playing = false;
    s.redraw = true;
}

}  // namespace

bool explorerPass(ExplorerState& s) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        // Key repeat is on: a repeat of a key already let go is not a press.
        if (event.type == SDL_KEYDOWN && desktop::isStaleKeyRepeat(event.key)) {
            continue;
        }
        // An event whose action runs out of memory keeps what was there before it, and says so.
        if (!ranWithinMemory([&] { handleExplorerEvent(s, event); })) {
            noteOutOfMemory(s);
        }
    }
    followPointer(s);
    advancePlay(s);
    if (s.redraw) {
        if (!ranWithinMemory([&] { drawExplorer(s); })) {
            noteOutOfMemory(s);
        }
        demoScreen->present();
        s.redraw = false;
    }
    // After the frame, so that the trace is shown before a comparison made on this thread.
    pollSearchBeside(s, readTicks());
    pollComparison(s, readTicks());
    return true;
}

}  // namespace explorer
