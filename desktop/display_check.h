// Whether a program can have a real window: without a display SDL would settle for a driver
// that shows nothing, and the program would run unseen.
#pragma once

namespace desktop {

// What a program without a display writes after its name and ": ".
constexpr const char* kNoDisplayMessage =
    "no display: set DISPLAY, or SDL_VIDEODRIVER=dummy to run without a window";

// The rule before SDL starts: no video driver asked for (videoDriver null or empty) and no X
// or Wayland display named. Each argument is an environment value, null when unset.
bool noDisplayNamed(const char* videoDriver, const char* display, const char* waylandDisplay);

// The rule once SDL has started: the driver it chose draws into no window, and videoDriver
// (SDL_VIDEODRIVER, a name or a comma-separated list) did not ask for it by name.
bool windowlessDriverUnasked(const char* chosenDriver, const char* videoDriver);

// Both rules on this process's environment and SDL's chosen video driver; true when the
// program must stop with kNoDisplayMessage. The first call goes before SDL_Init, the second
// after it. These two are the desktop's (display_check.cpp): where the host owns the window,
// as the browser does, its platform layer defines them (never missing) in their place.
bool displayMissingBeforeStart();
bool displayMissingAfterStart();

}  // namespace desktop
