// Settings that make SDL 1.2 cheap to run in a window, set before SDL starts.
#pragma once

namespace desktop {

// Puts the settings into this process's environment, where SDL reads them at start-up; a
// setting the user's environment already holds is left as the user set it. None changes a
// pixel of what the window shows.
void setCheapVideoHints();

}  // namespace desktop
