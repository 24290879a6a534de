// Work made on a thread beside the window: its result or what it threw taken once, a stop that
// ends it, a start that supersedes it; and the trace's searches ending early on a stop.
#include "background_work.h"
#include "trace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using Work = explorer::BackgroundWork<int>;

// Work that runs until it is asked to stop.
int untilStopped(const std::atomic<bool>& stop) {
    while (!stop) {
        std::this_thread::yield();
    }
    return -1;
}

TEST(BackgroundWork, TheResultOrWhatTheWorkThrewIsTakenOnce) {
    struct Case {
        const char* what;
        Work::Work work;
        const char* thrown;  // the what() the taking throws, or null for the result 42
    };
    const Case cases[] = {
        {"a result", [](const std::atomic<bool>&) { return 42; }, nullptr},
        {"out of memory", [](const std::atomic<bool>&) -> int { throw std::bad_alloc(); },
         "std::bad_alloc"},
        {"another failure",
         [](const std::atomic<bool>&) -> int { throw std::runtime_error("broken"); }, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work work;
        int result = 0;
        EXPECT_FALSE(work.take(result)) << "nothing started";
        work.start(c.work);
        EXPECT_TRUE(work.running());
        if (c.thrown == nullptr) {
            ASSERT_TRUE(work.wait(result));
            EXPECT_EQ(result, 42);
        } else {
            try {
                work.wait(result);
                ADD_FAILURE() << "the failure is handed on";
            } catch (const std::exception& failure) {
                EXPECT_EQ(std::string(failure.what()), c.thrown);
            }
        }
        EXPECT_FALSE(work.running());
        EXPECT_FALSE(work.take(result)) << "taken once";
    }
}

TEST(BackgroundWork, AStopEndsTheWorkAndANewStartSupersedesIt) {
    Work work;
    int result = 0;
    work.start(untilStopped);
    EXPECT_FALSE(work.take(result)) << "still working";
    work.cancel();
    EXPECT_FALSE(work.running());
    EXPECT_FALSE(work.take(result));

    work.start(untilStopped);
    work.start([](const std::atomic<bool>&) { return 7; });
    ASSERT_TRUE(work.wait(result));
    EXPECT_EQ(result, 7) << "the later work's result";

    // Work still running when its owner goes is stopped with it.
    Work abandoned;
    abandoned.start(untilStopped);
}

TEST(BackgroundWork, ARaisedStopEndsTheTracesSearches) {
    explorer::GridSetup setup(300, 300);
    setup.startX = 0;
    setup.startY = 0;
    setup.goalX = 299;
    setup.goalY = 299;
    explorer::SearchSettings settings;
    settings.choice = explorer::SearchChoice::Dijkstra;
    const std::atomic<bool> stop{true};
    EXPECT_THROW(explorer::buildTraceFirst(setup, settings, &stop), explorer::SearchStopped);
    const std::atomic<bool> go{false};
    const explorer::TracedRun run = explorer::buildTraceFirst(setup, settings, &go);
    EXPECT_EQ(run.trace.steps.size(), explorer::buildTrace(setup, settings).steps.size());
}

}  // namespace
