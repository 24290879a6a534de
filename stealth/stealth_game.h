// The stealth demo's start-up, its one loop pass, and the handling of mouse and keys.
#pragma once

#include "main_loop.h"

#include <cstdint>

union SDL_Event;

namespace stealth {

// The pointer's window position: SDL_GetMouseState in the program; tests may put their own.
using PointerSource = void (*)(int& x, int& y);
extern PointerSource stealthPointer;

// The agent moves one cell per this many ms at most.
constexpr std::uint32_t kStepInterval = 500;

// Puts the program state, the route lists, the tick and the pointer sources back to how the
// program starts, and has the next pass draw in full. Start-up calls it first; tests call it to
// begin afresh.
void resetStealthGame();

// Starts SDL, opens the window, fills the palette and loads "map". On a failure of SDL or of
// the video mode it writes one line naming the cause on stderr and gives false; the caller
// then ends with status 1.
bool startStealthGame();

// One pass of the loop: every waiting event in queue order, a walk step when one is due, the
// frame drawn and shown unless it would be exactly the picture shown already. Gives false
// when the pass polled a quit event, which ends the loop at once, or when a SIGHUP has come
// since start-up.
bool runStealthFrame();

// What the loop waits for after a pass: the next walk step while the agent walks, otherwise an
// input (each pass shows what it draws).
LoopWait stealthFrameWait();

// What follows the last pass: the map is saved. Gives the program's exit status: 0, or 1 when
// the map could not be saved (its one line on stderr says why).
int finishStealthGame();

// Registers, once, an exit handler that saves the map when the process ends after a good
// start-up but before finishStealthGame: Xlib ends the process when the display goes away,
// and an allocation that fails ends it too. main calls it; tests, which end without finishing
// on purpose, do not.
void saveMapAtUnfinishedExit();

// Runs passes until a quit event, then finishes; gives the exit status.
int runStealthLoop();

// The cell under the pointer, read from SDL's mouse state. False, with x and y left alone,
// when the pointer lies outside the window, since then no cell is under it: while a drag
// holds the mouse, SDL reports positions up to and including x = 800 and y = 600.
bool pointerCell(std::int32_t& x, std::int32_t& y);

// What one polled event does to the map and the state; a quit event is the loop's, not this.
void handleEvent(const SDL_Event& event);

// The walk: when a step is due and the agent is walking, it moves onto the route's next cell,
// or stops walking when the route is used up.
void advanceWalk();

}  // namespace stealth
