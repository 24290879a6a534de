// The heaviest picture the pathfinding demos draw, set up for the frame benchmarks of the
// desktop and of the browser.
#pragma once

// Painted terrain, every cell closed (some open), each cell linked to the one before it in
// serpentine order, and the path shown from the last cell back to the first, 639 steps of
// three lines each.
void setUpDemoFrame();

// Links each cell to the one before it in serpentine order, or removes every link.
void setLinks(bool linked);
