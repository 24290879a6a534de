// SIGHUP, the terminal a program was started from closing, taken as a request to quit: SDL
// turns SIGTERM and SIGINT into a quit event but leaves SIGHUP to end the process at once.
#pragma once

namespace desktop {

// Catches SIGHUP from now on, unless it is ignored (nohup): the handler only notes it. Call it
// once the program has something to lose, e.g. a map loaded.
void quitOnHangup();

// Whether a SIGHUP has come since quitOnHangup; the loop then ends as on a quit event.
bool hangupReceived();

// Forgets a SIGHUP noted, for tests that begin afresh.
void resetHangup();

}  // namespace desktop
