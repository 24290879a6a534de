// How a program runs its passes: the one place that knows whether the loop is ours (a desktop
// window) or the host's (a browser calling back once per frame).
#pragma once

// One pass of a program's loop; false ends the program.
using LoopPass = bool (*)();
// Runs once after the last pass and gives the program's exit status.
using LoopFinish = int (*)();

// Runs pass until it gives false, then finish (when not null). On the desktop it returns the
// status finish gave (0 without one) for main to return; where the host owns the loop it may
// return before the first pass, and the program ends with the status when the loop stops.
int runMainLoop(LoopPass pass, LoopFinish finish);
