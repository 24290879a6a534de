// A SIGHUP noted in a flag that the loop reads each pass.
#include "hangup_quit.h"

#include <signal.h>

namespace desktop {

namespace {

volatile sig_atomic_t hangup = 0;

void noteHangup(int /*signal*/) {
    hangup = 1;
}

}  // namespace

void quitOnHangup() {
    struct sigaction previous {};
    if (sigaction(SIGHUP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = noteHangup;
    sigemptyset(&action.sa_mask);
    // Sleeps and reads go on after the handler; the next pass sees the flag.
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

bool hangupReceived() {
    return hangup != 0;
}

void resetHangup() {
    hangup = 0;
}

}  // namespace desktop
