// The explorer's loop: the demos' editing of the grid, stepping through the trace, and a frame
// drawn by the demos' own renderer with the panel beside it.
#include "explorer_app.h"

#include "app_state.h"
#include "demo_grid.h"
#include "demo_input.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "grid_file_io.h"
#include "grid_renderer.h"
#include "panel_view.h"
#include "pointer.h"
#include "screen.h"
#include "step_state.h"
#include "tick_source.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <utility>

namespace explorer {

ExplorerState explorerState;

namespace {

constexpr int kDefaultPace = 3;  // 100 ms a step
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
    return static_cast<std::int32_t>(explorerState.trace.steps.size());
}

void dropTrace() {
    ExplorerState& s = explorerState;
    s.hasTrace = false;
    s.playing = false;
    s.step = 0;
    resetMarks();
    s.redraw = true;
}

// An edit of the grid, the start or the goal makes the trace a record of another grid.
void dropTraceIfEdited() {
    if (explorerState.hasTrace && captureDemoSetup() != explorerState.trace.setup) {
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

// The keys of stepping, playing and choosing; the demos' editing keys were handled before.
void onKey(const SDL_keysym& key) {
    ExplorerState& s = explorerState;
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
        case SDLK_k:
            runSearch(nextSearchChoice(s.settings.choice));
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
        case SDLK_o:
            openGrid();
            break;
        case SDLK_w:
            saveGrid();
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

void handleExplorerEvent(const SDL_Event& event) {
    // Painting, brush digits, s, g, Escape and the buttons, exactly as in the demos.
    handleEvent(event);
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
    if (pointer.x >= 0 && pointer.y >= 0 && pointer.x / kCellSize < kGridWidth &&
        pointer.y / kCellSize < kGridHeight) {
        x = pointer.x / kCellSize;
        y = pointer.y / kCellSize;
    }
    ExplorerState& s = explorerState;
    if (x != s.hoverX || y != s.hoverY) {
        s.hoverX = x;
        s.hoverY = y;
        s.redraw = true;
    }
}

void drawCellFrame(Screen& screen, std::int32_t x, std::int32_t y, Colour colour) {
    const int left = x * kCellSize;
    const int top = y * kCellSize;
    screen.fillRect(left, top, kCellSize, 2, colour);
    screen.fillRect(left, top + kCellSize - 2, kCellSize, 2, colour);
    screen.fillRect(left, top, 2, kCellSize, colour);
    screen.fillRect(left + kCellSize - 2, top, 2, kCellSize, colour);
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

int cellCentre(std::int32_t coordinate) {
    return coordinate * kCellSize + kCellSize / 2;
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
            screen.drawLine(cellCentre(path[i - 1].x), cellCentre(path[i - 1].y) + offset,
                            cellCentre(path[i].x), cellCentre(path[i].y) + offset, kCheapestPath);
        }
    }
}

}  // namespace

const WindowLayout& explorerLayout() {
    static const ButtonList buttons =
        buttonsFor(std::make_integer_sequence<int, kSearchChoiceCount>{});
    static const WindowLayout layout{"Search Explorer", kWindowWidth, kWindowHeight, buttons.data(),
                                     buttons.size()};
    return layout;
}

void resetExplorerState(const std::string& gridPath) {
    explorerState = ExplorerState{};
    explorerState.paceIndex = kDefaultPace;
    explorerState.gridPath = gridPath;
    explorerState.savedSetup = captureDemoSetup();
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
    s.settings.choice = choice;
    s.redraw = true;
    const GridSetup setup = captureDemoSetup();
    if (!setup.hasStart() || !setup.hasGoal()) {
        dropTrace();
        s.message = "Place a start (s) and a goal (g) on the grid first";
        return;
    }
    s.trace = buildTrace(setup, s.settings);
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        SearchSettings other = s.settings;
        other.choice = kSearchKinds[i].choice;
        s.comparison[static_cast<std::size_t>(i)] =
            other.choice == choice ? s.trace.summary : buildTrace(setup, other).summary;
    }
    s.hasTrace = true;
    s.playing = false;
    s.message.clear();
    goToStep(stepCount());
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
    if (!setup.isDemoSize()) {
        s.message = s.gridPath + " is " + std::to_string(setup.width) + " x " +
                    std::to_string(setup.height) + "; the window shows 32 x 20 grids";
        return false;
    }
    dropTrace();
    installDemoSetup(setup);
    s.savedSetup = setup;
    s.fileComments = choices.comments;
    s.settings = chosenSettings(s.settings, choices);
    s.message = "Opened " + s.gridPath;
    return true;
}

bool saveGrid() {
    ExplorerState& s = explorerState;
    s.redraw = true;
    const GridSetup setup = captureDemoSetup();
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
    appState.pathShown = k >= static_cast<std::int32_t>(trace.steps.size()) ? 1 : 0;
    demoScreen->drawAll();
    drawGrid();
    appState.pathShown = 0;
}

void drawExplorer() {
    ExplorerState& s = explorerState;
    Screen& screen = *demoScreen;
    if (s.hasTrace) {
        drawStepPicture(s.trace, s.step);
    } else {
        screen.drawAll();
        drawGrid();
    }
    drawCheapestPath(screen);
    drawNextPopFrame(screen);
    drawHoverFrame(screen);

    const GridSetup setup = captureDemoSetup();
    PanelInput input;
    input.settings = s.settings;
    input.trace = s.hasTrace ? &s.trace : nullptr;
    input.step = s.step;
    input.playing = s.playing;
    input.paceMs = kPaces[s.paceIndex];
    input.hoverX = s.hoverX;
    input.hoverY = s.hoverY;
    input.comparison = &s.comparison;
    input.setup = &setup;
    input.fileName = s.gridPath;
    input.unsaved = setup != s.savedSetup;
    input.message = s.message;
    drawPanel(screen, PanelColumns{panelLines(input), sidePanelLines(input), panelHelpLines()});
}

bool explorerPass() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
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
