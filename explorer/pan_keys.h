// Panning a grid that does not fit the area by keys: Shift with an arrow in the window, the
// page's Pan buttons, which press the same.
#pragma once

#include <SDL.h>

namespace explorer {

struct ExplorerState;

// A quarter of the area towards that side of the grid, held to the grid.
void panLeft(ExplorerState& s);
void panRight(ExplorerState& s);
void panUp(ExplorerState& s);
void panDown(ExplorerState& s);

// Shift with an arrow pans, true when it did; false for any other key, and where the whole
// grid is in view, so that Shift with an arrow is the arrow alone there.
bool panFromKey(ExplorerState& s, const SDL_keysym& key);

// Something is out of view to pan to: one search, its grid larger than the area at this zoom.
bool viewPans(const ExplorerState& s);

}  // namespace explorer
