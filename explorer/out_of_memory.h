// An action that runs out of memory ends there, with one line, instead of ending the program:
// headless runs stop with exit status 1, the window keeps what it had before the key.
#pragma once

#include <new>
#include <string>

namespace explorer {

// Runs action; false when an allocation in it failed (what it changed before then is its own
// to undo or to leave unchanged until its end).
template <typename Action>
bool ranWithinMemory(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The panel's line after a key whose action ran out of memory.
std::string outOfMemoryNote();

// "search_explorer: room.txt: out of memory; stopped, nothing more written" on stderr, and the
// exit status 1, for a headless run on what (a grid or a scenario file) that ran out of memory.
int reportOutOfMemory(const char* programName, const std::string& what);

}  // namespace explorer
