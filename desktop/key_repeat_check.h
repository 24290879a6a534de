// Telling a key press the user made from a repeat that the SDL 1.2 compatibility library
// (Debian's 1.2.60) goes on making after the key was let go.
#pragma once

struct SDL_KeyboardEvent;

namespace desktop {

// Whether a key press just polled is such a stale repeat: its key is no longer down and its
// release is not waiting in the queue either. When press and release of a quick tap arrive in
// the same tick, that library starts repeating the press 555 ms later and keeps on until the
// next key event, so one tap would step a program 20 times or more. Programs that turn key
// repeat on skip these presses. Where the host repeats keys itself (the browser), never.
bool isStaleKeyRepeat(const SDL_KeyboardEvent& key);

}  // namespace desktop
