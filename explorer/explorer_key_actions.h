// What the explorer's keys do in the window, one function a key, as its key table names them.
#pragma once

namespace explorer {

struct ExplorerState;

// Stepping through the trace: a record, ten, or to either end, held to the log.
void stepForward(ExplorerState& s);
void stepBack(ExplorerState& s);
void pageForward(ExplorerState& s);
void pageBack(ExplorerState& s);
void toFirstStep(ExplorerState& s);
void toLastStep(ExplorerState& s);
// Plays from here at the pace, or pauses; at the end it plays from the start.
void togglePlay(ExplorerState& s);
void playFaster(ExplorerState& s);
void playSlower(ExplorerState& s);

// The key in use again, or the next key of the list.
void runSameKey(ExplorerState& s);
void runNextKey(ExplorerState& s);
// The next rule for diagonals, the next distance, the weighted key's W a half step up or down;
// the search runs again under them.
void nextDiagonals(ExplorerState& s);
void nextDistance(ExplorerState& s);
void weightUp(ExplorerState& s);
void weightDown(ExplorerState& s);

// The record where a path dearer than the cheapest went wrong.
void toFirstCostlyClose(ExplorerState& s);
void toggleCheapestPath(ExplorerState& s);
void toggleNextPop(ExplorerState& s);
// Searches side by side, or back to one; and what steps them together.
void toggleSideBySide(ExplorerState& s);
void toggleCompareBy(ExplorerState& s);

void openGridKey(ExplorerState& s);
void saveGridKey(ExplorerState& s);

// Zoom in or out around the pointer over the grid, or the middle of the area.
void zoomIn(ExplorerState& s);
void zoomOut(ExplorerState& s);

}  // namespace explorer
