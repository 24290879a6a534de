// The stealth demo's loop: input edits the map and places the agent and the goal, Space plans
// a route, and the agent walks it one cell per step interval.
#include "stealth_game.h"

#include "display_check.h"
#include "grid.h"
#include "hangup_quit.h"
#include "main_loop.h"
#include "map_renderer.h"
#include "redraw_check.h"
#include "route_planner.h"
#include "sdl_exit.h"
#include "stealth_state.h"
#include "terrain_map.h"
#include "tick_source.h"
#include "video_hints.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace stealth {

namespace {

void readMouseState(int& x, int& y) {
    SDL_GetMouseState(&x, &y);
}

constexpr const char* kCaption = "Stealth Game Demonstration";

desktop::RedrawCheck frameCheck;

bool frameChanged() {
    frameCheck.begin();
    addMapInputs(frameCheck);
    return frameCheck.changed();
}

// The next pass draws and shows the whole map; two listings first give both of the check's
// buffers their size, so that no pass allocates.
void resetFrame() {
    frameChanged();
    frameChanged();
    frameCheck.invalidate();
}

void paintCellUnderPointer() {
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!pointerCell(x, y)) {
        return;
    }
    Cell& cell = terrainMap.at(x, y);
    cell.walkable = wallMode ? 0 : 1;
    cell.terrainCost = brush;
}

void handleMouseDown() {
    mouseHeld = true;
    // The stroke's kind is fixed here, from the brush of this moment, in edit mode or not:
    // a digit typed during the drag changes the level painted but not wall or ground.
    wallMode = brush == kWallLevel;
}

void handleMouseUp() {
    mouseHeld = false;
    if (editMode) {
        paintCellUnderPointer();
    }
}

void handleMouseMotion() {
    if (mouseHeld && editMode) {
        paintCellUnderPointer();
    }
}

// Places the agent or the goal on the cell under the pointer; with the pointer off the window
// nothing is placed and the walk goes on.
void placeAtPointer(std::int32_t& x, std::int32_t& y) {
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    if (!pointerCell(cellX, cellY)) {
        return;
    }
    walking = false;
    x = cellX;
    y = cellY;
}

void handleKeyDown(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_ESCAPE) {
        // Ends the loop when it is polled in a later pass, exactly as closing the window does.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    // Only the typed character counts, so upper case and shifted digits do nothing.
    const Uint16 typed = key.keysym.unicode;
    if (typed >= '0' && typed <= '5') {
        brush = static_cast<float>(typed - '0' + 1) * 4.0f;
    }
    switch (typed) {
        case 'd':
            editMode = !editMode;
            break;
        case 's':
            placeAtPointer(agentX, agentY);
            break;
        case 'g':
            placeAtPointer(goalX, goalY);
            break;
        case ' ':
            walking = true;
            buildRoute();
            // The first step is due one interval after the planning has finished.
            lastStepTime = readTicks();
            break;
        default:
            break;
    }
}

// The map was loaded and the loop has not finished, so an exit now would lose the session.
bool mapLoaded = false;
// finishStealthGame has saved or tried to: an exit after it must not save again.
bool mapSaveTried = false;

// Runs inside exit() when the process ends without the loop finishing: Xlib ending it because
// the display went away, or an allocation that failed. Only files are touched here, never the
// X connection, which may be dead.
void saveMapIfUnfinished() {
    if (mapLoaded && !mapSaveTried) {
        mapSaveTried = true;
        saveMap();
    }
}

// A window nobody can see is a failed start, like any other.
bool failWithoutDisplay() {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, desktop::kNoDisplayMessage);
    return false;
}

}  // namespace

PointerSource stealthPointer = readMouseState;

void resetStealthGame() {
    resetStealthState();
    while (routeX.count > 0 || routeY.count > 0) {
        routeX.popBack();
        routeY.popBack();
    }
    tickSource = SDL_GetTicks;
    stealthPointer = readMouseState;
    mapLoaded = false;
    mapSaveTried = false;
    desktop::resetHangup();
    resetFrame();
}

bool startStealthGame() {
    resetStealthGame();
    desktop::setCheapVideoHints();
    if (desktop::displayMissingBeforeStart()) {
        return failWithoutDisplay();
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot initialise SDL: %s\n", program_invocation_short_name,
                     SDL_GetError());
        return false;
    }
    if (desktop::displayMissingAfterStart()) {
        SDL_Quit();
        return failWithoutDisplay();
    }
    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption(kCaption, nullptr);
    videoSurface = SDL_SetVideoMode(kWindowWidth, kWindowHeight, 0, SDL_ANYFORMAT);
    if (videoSurface == nullptr) {
        std::fprintf(stderr, "%s: cannot open the %dx%d window: %s\n",
                     program_invocation_short_name, kWindowWidth, kWindowHeight, SDL_GetError());
        SDL_Quit();
        return false;
    }
    fillTerrainPalette();
    loadMap();
    mapLoaded = true;
    // From here a closed terminal ends the program as closing the window does, map saved.
    desktop::quitOnHangup();
    quitSdlAtExit();
    // Key repeat stays off: one key press is one action.
    return true;
}

bool pointerCell(std::int32_t& x, std::int32_t& y) {
    int pointerX = 0;
    int pointerY = 0;
    stealthPointer(pointerX, pointerY);
    if (pointerX < 0 || pointerX >= kWindowWidth || pointerY < 0 || pointerY >= kWindowHeight) {
        return false;
    }
    x = pointerX / kMapCellSize;
    y = pointerY / kMapCellSize;
    return true;
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            handleMouseDown();
            break;
        case SDL_MOUSEBUTTONUP:
            handleMouseUp();
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion();
            break;
        case SDL_KEYDOWN:
            handleKeyDown(event.key);
            break;
        default:
            break;
    }
}

void advanceWalk() {
    // Unsigned difference, so the pace survives the tick counter wrapping round.
    const std::uint32_t elapsed = readTicks() - lastStepTime;
    if (elapsed < kStepInterval || !walking) {
        return;
    }
    lastStepTime = readTicks();
    // The lists always have the same length; routeX alone says whether the route is used up.
    if (routeX.count == 0) {
        walking = false;
        return;
    }
    agentX = routeX.tail->value;
    agentY = routeY.tail->value;
    routeX.popBack();
    routeY.popBack();
}

bool runStealthFrame() {
    // A closed terminal ends the loop as a quit event would; finishing saves the map.
    if (desktop::hangupReceived()) {
        return false;
    }
    // Every waiting event, so that a fast mouse cannot crowd out the keys. Escape's quit joins
    // the back of the queue and so ends this same pass, after every event waiting before it.
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_VIDEOEXPOSE) {
            frameCheck.invalidate();
        }
        handleEvent(event);
    }
    advanceWalk();
    // A frame that would be exactly the one shown is neither drawn nor shown again.
    if (frameChanged()) {
        drawMap();
        SDL_UpdateRect(videoSurface, 0, 0, 0, 0);
    }
    return true;
}

LoopWait stealthFrameWait() {
    LoopWait wait;
    if (walking) {
        wait.kind = LoopWait::Kind::Ticks;
        wait.ticks = lastStepTime + kStepInterval;
    } else {
        wait.kind = LoopWait::Kind::Input;
    }
    return wait;
}

int finishStealthGame() {
    mapSaveTried = true;
    // The save's own line has said why; the status tells a script or a launcher too.
    return saveMap() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void saveMapAtUnfinishedExit() {
    static bool registered = false;
    if (!registered) {
        std::atexit(saveMapIfUnfinished);
        registered = true;
    }
}

int runStealthLoop() {
    return runMainLoop(runStealthFrame, finishStealthGame, stealthFrameWait);
}

}  // namespace stealth
