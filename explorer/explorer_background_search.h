// The chosen search of a large grid built on a thread while the window goes on answering, with
// a line in the panel once it takes longer than half a second; small grids and a machine of one
// thread (the page) search at once, as before.
#pragma once

#include "grid_setup.h"
#include "search_settings.h"

#include <cstdint>
#include <string>

namespace explorer {

struct ExplorerState;

// How long a search runs before the panel says it is searching, in milliseconds.
constexpr std::uint32_t kSearchNoticeMs = 500;

// Starts the search of settings on setup beside the passes when the grid is too large to
// search before the next frame and the machine has threads: the trace shown goes at once, the
// settings become the state's, and true is returned. Otherwise a search still being made is
// stopped (the caller's own search supersedes it) and false is returned.
bool searchBeside(ExplorerState& s, const GridSetup& setup, const SearchSettings& settings);
// Stops a search being made: its grid was edited, another was opened, or the program ends.
void cancelSearchBeside();
bool searchBesidePending();
// Whether a search being made is of another grid, start or goal than setup.
bool searchBesideOtherThan(const GridSetup& setup);

// Each pass: shows a search that is done (and starts its comparison), says so when it ran out
// of memory, and asks for the frame that shows the notice once it is due. now is the tick count.
void pollSearchBeside(ExplorerState& s, std::uint32_t now);
// The panel's line while the search is being made and the notice is due, else empty.
std::string searchBesideNotice(std::uint32_t now);

// The end of the window's loop: the search and the comparison being made are stopped, so that
// no thread outlives the window. Returns 0, the program's status.
int stopWorkBeside();

// Waits for a search being made and shows it: how a test steps past it.
void waitForSearchBeside(ExplorerState& s);

}  // namespace explorer
