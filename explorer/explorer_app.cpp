// The explorer's loop: the demos' editing of the grid, stepping through the trace, and a frame
// drawn by the demos' own renderer with the panel beside it.
#include "explorer_app.h"

#include "any_angle_search.h"
#include "app_state.h"
#include "demo_grid.h"
#include "demo_input.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "frontier_picture.h"
#include "grid_file_io.h"
#include "grid_picture.h"
#include "grid_renderer.h"
#include "jump_point_search.h"
#include "key_names.h"
#include "key_repeat_check.h"
#include "lifelong_planning_search.h"
#include "panel_view.h"
#include "pointer.h"
#include "replan_key.h"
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

ExplorerState explorerState;

namespace {

constexpr std::int32_t kPageSteps = 10;
constexpr Colour kHoverFrame{0, 0, 255, 0};
constexpr Colour kNextPopFrame{255, 150, 0, 0};
constexpr Colour kCheapestPath{0, 150, 0, 0};
constexpr int kCheapestRowOffsets[] = {3, 4};

// The buttons' bitmaps are this wide; the row runs from the left edge without gaps but the
// one that keeps the brush swatch (750 ... 799) clear.
constexpr int kButtonWidth = 128;
constexpr int kSwatchLeft = 750;

// A button's action takes no argument, so each key gets its own instance.
template <int Index>
void runKindAt() {
    explorerState.settings.twoFrontiers = false;
    runSearch(kSearchKinds[Index].choice);
}
void openButton() {
    openGrid();
}
void saveButton() {
    saveGrid();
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

std::int32_t stepCount() {
    const ExplorerState& s = explorerState;
    return s.comparing ? sharedStepCount(s.comparedTraces, s.sideBySide.by)
                       : static_cast<std::int32_t>(s.trace.steps.size());
}

void toggleCompareBy() {
    ExplorerState& s = explorerState;
    s.sideBySide.by =
        s.sideBySide.by == CompareBy::Records ? CompareBy::Closed : CompareBy::Records;
    s.redraw = true;
    if (s.comparing) {
        s.step = stepCount();
    }
}

// An edit of the grid, the start or the goal makes the trace a record of another grid.
// A search needs both markers; without them the window says so and shows none.
bool markersPlaced(const GridSetup& setup) {
    if (setup.hasStart() && setup.hasGoal()) {
        return true;
    }
    dropTrace();
    explorerState.message = "Place a start (s) and a goal (g) on the grid first";
    return false;
}

void dropTraceIfEdited() {
    if (explorerState.hasTrace && currentSetup() != explorerState.trace.setup) {
        dropTrace();
    }
}

void togglePlay() {
    ExplorerState& s = explorerState;
    if (!s.hasTrace) {
        return;
    }
    if (!s.playing && s.step >= stepCount()) {
        s.step = 0;
    }
    s.playing = !s.playing;
    s.lastStepTime = readTicks();
    s.redraw = true;
}

void changePace(int by) {
    ExplorerState& s = explorerState;
    s.paceIndex = std::clamp(s.paceIndex + by, 0, kPaceCount - 1);
    s.redraw = true;
}

template <typename Change>
void changeRule(Change change) {
    SearchSettings settings = explorerState.settings;
    change(settings);
    changeSettings(settings);
}

void goToFirstCostlyClose() {
    const ExplorerState& s = explorerState;
    if (s.hasTrace && s.trace.summary.firstCostlyClose >= 0) {
        // The step after that record, so the panel's record line is the close itself.
        goToStep(s.trace.summary.firstCostlyClose + 1);
    }
}

// The view's middle, or the pointer when it is over the grid: where a zoom key zooms.
void zoomFromKey(int steps) {
    ExplorerState& s = explorerState;
    const PointerPosition pointer = readPointer();
    std::int32_t x = 0;
    std::int32_t y = 0;
    const bool over = s.view.cellAt(pointer.x, pointer.y, x, y);
    s.redraw |= s.view.zoomAround(over ? pointer.x : kGridAreaWidth / 2,
                                  over ? pointer.y : kGridAreaHeight / 2, steps);
}

// Shift with an arrow pans a quarter of the area; the arrows alone step and pace.
bool panFromKey(const SDL_keysym& key) {
    if ((key.mod & KMOD_SHIFT) == 0) {
        return false;
    }
    int dx = 0;
    int dy = 0;
    switch (key.sym) {
        case SDLK_LEFT:
            dx = kGridAreaWidth / 4;
            break;
        case SDLK_RIGHT:
            dx = -kGridAreaWidth / 4;
            break;
        case SDLK_UP:
            dy = kGridAreaHeight / 4;
            break;
        case SDLK_DOWN:
            dy = -kGridAreaHeight / 4;
            break;
        default:
            return false;
    }
    explorerState.redraw |= explorerState.view.panBy(dx, dy);
    return true;
}

// s and g on a large grid place the markers at the cell under the pointer, on ground only.
void placeMarkerOnLargeGrid(const SDL_keysym& key) {
    ExplorerState& s = explorerState;
    if (!s.largeGrid || (key.sym != SDLK_s && key.sym != SDLK_g) || s.hoverX < 0) {
        return;
    }
    if (s.largeSetup.at(s.hoverX, s.hoverY).walkable != 1) {
        return;
    }
    std::int32_t& x = key.sym == SDLK_s ? s.largeSetup.startX : s.largeSetup.goalX;
    std::int32_t& y = key.sym == SDLK_s ? s.largeSetup.startY : s.largeSetup.goalY;
    x = s.hoverX;
    y = s.hoverY;
}

// The keys of stepping, playing and choosing; the demos' editing keys were handled before.
void onKey(const SDL_keysym& key) {
    ExplorerState& s = explorerState;
    if (panFromKey(key)) {
        return;
    }
    placeMarkerOnLargeGrid(key);
    switch (key.sym) {
        case SDLK_RIGHT:
            goToStep(s.step + 1);
            break;
        case SDLK_LEFT:
            goToStep(s.step - 1);
            break;
        case SDLK_PAGEDOWN:
            goToStep(s.step + kPageSteps);
            break;
        case SDLK_PAGEUP:
            goToStep(s.step - kPageSteps);
            break;
        case SDLK_HOME:
            goToStep(0);
            break;
        case SDLK_END:
            goToStep(stepCount());
            break;
        case SDLK_SPACE:
            togglePlay();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            runSearch(s.settings.choice);
            break;
        case SDLK_r:
            replanAfterPainting(s);
            break;
        case SDLK_k:
            cycleKey(s.settings);
            runSearch(s.settings.choice);
            break;
        case SDLK_d:
            changeRule([](SearchSettings& t) { t.diagonals = nextDiagonalRule(t.diagonals); });
            break;
        case SDLK_h:
            changeRule([](SearchSettings& t) { t.heuristic = nextHeuristic(t.heuristic); });
            break;
        case SDLK_c:
            goToFirstCostlyClose();
            break;
        case SDLK_p:
            s.cheapestShown = !s.cheapestShown;
            s.redraw = true;
            break;
        case SDLK_n:
            s.nextPopShown = !s.nextPopShown;
            s.redraw = true;
            break;
        case SDLK_v:
            if (s.comparing) {
                stopComparing();
            } else {
                startComparing();
            }
            break;
        case SDLK_b:
            toggleCompareBy();
            break;
        case SDLK_o:
            openGrid();
            break;
        case SDLK_w:
            saveGrid();
            break;
        case SDLK_z:
            zoomFromKey(1);
            break;
        case SDLK_x:
            zoomFromKey(-1);
            break;
        default:
            if (key.unicode == '+' || key.unicode == '=' || key.sym == SDLK_KP_PLUS ||
                key.sym == SDLK_UP) {
                changePace(1);
            } else if (key.unicode == '-' || key.sym == SDLK_KP_MINUS || key.sym == SDLK_DOWN) {
                changePace(-1);
            } else if (key.unicode == ']' || key.unicode == '[') {
                const int by = key.unicode == ']' ? 1 : -1;
                changeRule([by](SearchSettings& t) { t.weight = steppedWeight(t.weight, by); });
            }
            break;
    }
}

bool overGridArea() {
    const PointerPosition pointer = readPointer();
    return pointer.x >= 0 && pointer.y >= 0 && pointer.x < kGridAreaWidth &&
           pointer.y < kGridAreaHeight;
}

// The wheel zooms and the right button pans, over the grid; true for an event they took.
bool handleViewEvent(const SDL_Event& event) {
    ExplorerState& s = explorerState;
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

// Painting belongs to the demos' own picture; through another view the grid is not painted,
// and mouse events over it go nowhere.
bool paintsDemoGrid(const SDL_Event& event) {
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION;
    return !mouse || (explorerState.view.isDemoView() && !explorerState.largeGrid) ||
           !overGridArea();
}

void handleExplorerEvent(const SDL_Event& event) {
    if (handleViewEvent(event)) {
        return;
    }
    // Painting, brush digits, s, g, Escape and the buttons, exactly as in the demos.
    if (paintsDemoGrid(event)) {
        demo::handleEvent(event);
    }
    if (event.type == SDL_KEYDOWN) {
        onKey(event.key.keysym);
    }
    dropTraceIfEdited();
    // Any event may have changed what is shown: a button's look, a painted cell, the brush.
    explorerState.redraw = true;
}

void advancePlay() {
    ExplorerState& s = explorerState;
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
    const std::int32_t room = stepCount() - s.step;
    goToStep(s.step + static_cast<std::int32_t>(std::min<std::uint32_t>(due, room)));
    if (s.step >= stepCount()) {
        s.playing = false;
    }
}

void followPointer() {
    const PointerPosition pointer = readPointer();
    std::int32_t x = -1;
    std::int32_t y = -1;
    ExplorerState& s = explorerState;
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
void drawCellFrame(Screen& screen, std::int32_t x, std::int32_t y, Colour colour) {
    const GridView& view = explorerState.view;
    const int size = std::max(view.zoom().pixels, 6);
    const int left = static_cast<int>(view.centreX(x)) - size / 2;
    const int top = static_cast<int>(view.centreY(y)) - size / 2;
    screen.fillRect(left, top, size, 2, colour);
    screen.fillRect(left, top + size - 2, size, 2, colour);
    screen.fillRect(left, top, 2, size, colour);
    screen.fillRect(left + size - 2, top, 2, size, colour);
}

void drawHoverFrame(Screen& screen) {
    const ExplorerState& s = explorerState;
    if (s.hoverX >= 0) {
        drawCellFrame(screen, s.hoverX, s.hoverY, kHoverFrame);
    }
}

// The entry that comes out next, framed as the open list marks it.
void drawNextPopFrame(Screen& screen) {
    const ExplorerState& s = explorerState;
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (s.hasTrace && s.nextPopShown && nextPop(s.trace, s.step, x, y)) {
        drawCellFrame(screen, x, y, kNextPopFrame);
    }
}

// The cheapest path in a colour of its own, a little below the found path's red lines so both
// show where they share cells.
void drawCheapestPath(Screen& screen) {
    const ExplorerState& s = explorerState;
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
void drawViewedPicture(Screen& screen) {
    ExplorerState& s = explorerState;
    const GridSetup setup = currentSetup();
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
        if (s.step >= stepCount() && s.trace.summary.reached) {
            picture.path = &s.trace.summary.path;
        }
    }
    drawGridPicture(screen.surface, s.view, picture);
}

}  // namespace

const WindowLayout& explorerLayout() {
    static const ButtonList buttons =
        buttonsFor(std::make_integer_sequence<int, kSearchChoiceCount>{});
    static const WindowLayout layout{"Search Explorer", kWindowWidth, kWindowHeight, buttons.data(),
                                     buttons.size()};
    return layout;
}

GridSetup currentSetup() {
    return explorerState.largeGrid ? explorerState.largeSetup : captureDemoSetup();
}

void installSetup(const GridSetup& setup) {
    ExplorerState& s = explorerState;
    s.largeGrid = !setup.isDemoSize();
    if (s.largeGrid) {
        s.largeSetup = setup;
    } else {
        installDemoSetup(setup);
        s.largeSetup = GridSetup{};
    }
    s.view = GridView(setup.width, setup.height, kGridAreaWidth, kGridAreaHeight);
    s.panning = false;
    s.savedSetup = setup;
    s.redraw = true;
}

void resetExplorerState(const std::string& gridPath) {
    // Assigned from a named fresh state: GCC 12's optimiser takes the members of a temporary
    // this large for uninitialised in its destructor.
    const ExplorerState fresh;
    explorerState = fresh;
    explorerState.paceIndex = kDefaultPaceIndex;
    explorerState.gridPath = gridPath;
    explorerState.savedSetup = captureDemoSetup();
}

void dropTrace() {
    ExplorerState& s = explorerState;
    s.shownStep = -1;
    s.comparing = false;
    s.comparedTraces.clear();
    s.hasTrace = false;
    s.playing = false;
    s.step = 0;
    resetMarks();
    s.redraw = true;
}

void changeSettings(const SearchSettings& settings) {
    ExplorerState& s = explorerState;
    s.settings = settings;
    s.redraw = true;
    if (s.hasTrace) {
        runSearch(settings.choice);
    }
}

void runSearch(SearchChoice choice) {
    ExplorerState& s = explorerState;
    s.comparing = false;
    s.comparedTraces.clear();
    s.settings.choice = choice;
    s.redraw = true;
    const GridSetup setup = currentSetup();
    if (!markersPlaced(setup)) {
        return;
    }
    std::string refusal;
    if ((usesJumpPoints(s.settings) && !jumpPointsFit(setup, s.settings, refusal)) ||
        (usesAnyAngle(s.settings) && !anyAngleFits(setup, refusal)) ||
        (usesReplanning(s.settings) && !replanningFits(s.settings, refusal))) {
        s.hasTrace = false;
        s.message = refusal;
        return;
    }
    TracedComparison built = buildTraceAndComparison(setup, s.settings);
    keepPlanner(s, setup);
    s.trace = std::move(built.trace);
    s.comparison = std::move(built.comparison);
    s.hasTrace = true;
    s.shownStep = -1;
    s.playing = false;
    s.message.clear();
    goToStep(stepCount());
}

void startComparing() {
    ExplorerState& s = explorerState;
    s.redraw = true;
    // The searches side by side are drawn at the demos' size, each in a quarter of the window.
    if (s.largeGrid) {
        s.message = "Side by side takes grids of 32 x 20 cells";
        return;
    }
    const GridSetup setup = captureDemoSetup();
    if (!markersPlaced(setup)) {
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
    s.comparedTraces.clear();
    for (const SearchSettings& search : s.sideBySide.searches) {
        s.comparedTraces.push_back(buildTrace(setup, search));
    }
    s.trace = s.comparedTraces.front();
    s.hasTrace = true;
    s.comparing = true;
    s.playing = false;
    s.message.clear();
    s.step = stepCount();
}

void stopComparing() {
    runSearch(explorerState.settings.choice);
}

bool openGrid() {
    ExplorerState& s = explorerState;
    s.redraw = true;
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    if (!loadGridFile(s.gridPath, setup, choices, message)) {
        s.message = message;
        return false;
    }
    dropTrace();
    installSetup(setup);
    s.sourceFormat = choices.format;
    s.fileComments = choices.comments;
    s.settings = chosenSettings(s.settings, choices);
    s.message = "Opened " + s.gridPath;
    return true;
}

bool saveGrid() {
    ExplorerState& s = explorerState;
    s.redraw = true;
    if (s.sourceFormat != GridFileFormat::Text) {
        s.message = s.gridPath + " is " +
                    (s.sourceFormat == GridFileFormat::BenchmarkMap ? "a benchmark map"
                                                                    : "the stealth demo's map") +
                    "; Save writes grid text only, so it stays as it is";
        return false;
    }
    const GridSetup setup = currentSetup();
    std::string message;
    GridFileChoices choices;
    choices.comments = s.fileComments;
    choices.settings = s.settings;
    if (!saveGridFile(s.gridPath, setup, choices, message)) {
        s.message = message;
        return false;
    }
    s.savedSetup = setup;
    s.message = "Saved " + s.gridPath;
    return true;
}

void goToStep(std::int32_t k) {
    ExplorerState& s = explorerState;
    if (!s.hasTrace) {
        return;
    }
    const std::int32_t held = std::clamp<std::int32_t>(k, 0, stepCount());
    if (held != s.step) {
        s.step = held;
        s.redraw = true;
    }
}

void drawStepPicture(const Trace& trace, std::int32_t k) {
    showStepOnDemoGrid(trace, k);
    // pathShown belongs to the picture alone: outside it, s and g stay free to move the markers.
    // The links of a two-frontier search lead to both ends, so its path is drawn apart.
    const bool ownPath = usesTwoFrontiers(trace.settings);
    appState.pathShown = k >= static_cast<std::int32_t>(trace.steps.size()) && !ownPath ? 1 : 0;
    demoScreen->drawAll();
    drawGrid();
    appState.pathShown = 0;
    const GridView demoView(kGridWidth, kGridHeight, kGridWidth * kCellSize,
                            kGridHeight * kCellSize);
    drawFrontierMarks(demoScreen->surface, demoView, trace, k, true);
    drawJumpMarks(demoScreen->surface, demoView, trace, k);
}

void drawExplorer() {
    ExplorerState& s = explorerState;
    Screen& screen = *demoScreen;
    const bool demoPicture = !s.largeGrid && s.view.isDemoView();
    if (s.comparing) {
        drawSideBySide(s.comparedTraces, s.sideBySide.by, s.step, drawStepPicture);
        return;
    }
    if (!demoPicture) {
        screen.drawAll();
        drawViewedPicture(screen);
    } else if (s.hasTrace) {
        drawStepPicture(s.trace, s.step);
    } else {
        screen.drawAll();
        drawGrid();
    }
    {
        // What is drawn over the grid stays inside its area.
        const AreaClip clip(screen.surface, kGridAreaWidth, kGridAreaHeight);
        if (!demoPicture && s.hasTrace && !s.comparing) {
            drawFrontierMarks(screen.surface, s.view, s.trace, s.step, false);
            drawJumpMarks(screen.surface, s.view, s.trace, s.step);
        }
        drawCheapestPath(screen);
        drawNextPopFrame(screen);
        drawHoverFrame(screen);
    }

    const GridSetup setup = currentSetup();
    PanelInput input;
    input.settings = s.settings;
    input.trace = s.hasTrace ? &s.trace : nullptr;
    input.step = s.step;
    input.state = !demoPicture && s.hasTrace && s.shownStep == s.step ? &s.shownState : nullptr;
    input.playing = s.playing;
    input.paceMs = kPaces[s.paceIndex];
    input.hoverX = s.hoverX;
    input.hoverY = s.hoverY;
    input.comparison = &s.comparison;
    input.setup = &setup;
    input.fileName = s.gridPath;
    input.unsaved = setup != s.savedSetup;
    input.message = s.message;
    std::vector<PanelLine> help = panelHelpLines();
    if (!demoPicture) {
        // The painting line gives way: this grid is not painted.
        help.back() = {"s start, g goal, z/x or wheel zoom, Shift+arrows pan", PanelTone::Quiet};
    }
    drawPanel(screen, PanelColumns{panelLines(input), sidePanelLines(input), help});
}

LoopWait explorerWait() {
    const ExplorerState& s = explorerState;
    LoopWait wait;
    if (s.redraw) {
        return wait;
    }
    if (s.playing) {
        wait.kind = LoopWait::Kind::Ticks;
        wait.ticks = s.lastStepTime + static_cast<std::uint32_t>(kPaces[s.paceIndex]);
        return wait;
    }
    wait.kind = LoopWait::Kind::Input;
    return wait;
}

bool explorerPass() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        // Key repeat is on: a repeat of a key already let go is not a press.
        if (event.type == SDL_KEYDOWN && demo::isStaleKeyRepeat(event.key)) {
            continue;
        }
        handleExplorerEvent(event);
    }
    followPointer();
    advancePlay();
    if (explorerState.redraw) {
        drawExplorer();
        demoScreen->present();
        explorerState.redraw = false;
    }
    return true;
}

}  // namespace explorer
