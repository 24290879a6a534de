// How a program runs its passes: the one place that knows whether the loop is ours (a desktop
// window) or the host's (a browser calling back once per frame).
#pragma once

#include <cstdint>

// One pass of a program's loop; false ends the program.
using LoopPass = bool (*)();
// Runs once after the last pass and gives the program's exit status.
using LoopFinish = int (*)();

// What the program waits for after a pass: the next pass at once (a picture drawn but not
// shown yet, a step in every pass), a tick count as readTicks gives it (the next timed step),
// or an input alone, when no pass without one could change anything.
struct LoopWait {
    enum class Kind { NextPass, Ticks, Input };
    Kind kind = Kind::NextPass;
    std::uint32_t ticks = 0;  // for Ticks
};
// Asked after a pass; where the host would call passes that change nothing (a browser's
// animation frames), the loop rests until an input or the tick count.
using LoopNextWait = LoopWait (*)();

// Runs pass until it gives false, then finish (when not null). On the desktop it returns the
// status finish gave (0 without one) for main to return; where the host owns the loop it may
// return before the first pass, and the program ends with the status when the loop stops.
// The desktop loop paces itself and does not ask wait.
int runMainLoop(LoopPass pass, LoopFinish finish, LoopNextWait wait = nullptr);
