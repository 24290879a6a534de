// A handful of independent jobs spread over threads of their own: each thread takes the next
// job not yet taken, so a long one does not hold back the rest.
#pragma once

#include <cstddef>
#include <functional>

namespace explorer {

// The threads the machine runs at once (at least 1).
std::size_t machineThreads();

// Runs job(task, thread) for every task below taskCount on up to `threads` threads (the
// caller's own among them) and returns when all are done. A thread keeps its number for every
// task it takes, so it can reuse what it built for an earlier one.
void runTasks(std::size_t taskCount, std::size_t threads,
              const std::function<void(std::size_t task, std::size_t thread)>& job);

}  // namespace explorer
