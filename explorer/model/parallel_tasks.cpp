// The jobs' threads: a shared counter hands out the tasks in order.
#include "parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace explorer {

std::size_t machineThreads() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

void runTasks(std::size_t taskCount, std::size_t threads,
              const std::function<void(std::size_t task, std::size_t thread)>& job) {
    const std::size_t used = std::max<std::size_t>(1, std::min(threads, taskCount));
    std::atomic<std::size_t> next{0};
    // A job that throws (out of memory, say) stops the handing out; the first exception is
    // thrown again on the caller's thread once every thread has stopped.
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&](std::size_t thread) {
        for (std::size_t task = next++; task < taskCount; task = next++) {
            try {
                job(task, thread);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                next = taskCount;
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(used - 1);
    for (std::size_t thread = 1; thread < used; ++thread) {
        helpers.emplace_back(work, thread);
    }
    work(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace explorer
