// The desktop loop's pacing on a stepped clock: at most one pass per display refresh, sleeping
// in between, and no burst of passes to make up for a slow one. The sleep is the test's own,
// which moves the clock instead of waiting.
#include "main_loop.h"

#include "frame_pacer.h"
#include "stepped_clock.h"
#include "tick_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using test_support::SteppedClock;

void steppedSleep(std::uint32_t milliseconds) {
    SteppedClock::now += milliseconds;
}

// What a run of passes did, read by the passes and the finish.
struct LoopRun {
    std::uint32_t passesLeft = 0;
    // How long each pass takes, by the pass's number; the last entry holds for the rest.
    std::vector<std::uint32_t> passCosts;
    std::vector<std::uint32_t> passStarts;
    bool finished = false;
};

LoopRun run;

bool pass() {
    run.passStarts.push_back(SteppedClock::now);
    const std::size_t index = run.passStarts.size() - 1;
    SteppedClock::now +=
        run.passCosts[index < run.passCosts.size() ? index : run.passCosts.size() - 1];
    return --run.passesLeft > 0;
}

int finish() {
    run.finished = true;
    return 7;
}

class MainLoop : public testing::Test {
protected:
    void SetUp() override { desktop::sleepSource = steppedSleep; }
    void TearDown() override {
        desktop::sleepSource = SDL_Delay;
        tickSource = SDL_GetTicks;
    }

    // Runs the loop for this many passes from the clock at start; gives the pass start times.
    static std::vector<std::uint32_t> passStarts(std::uint32_t start, std::uint32_t passes,
                                                 std::vector<std::uint32_t> costs) {
        SteppedClock::install(start);
        run = LoopRun{};
        run.passesLeft = passes;
        run.passCosts = std::move(costs);
        EXPECT_EQ(runMainLoop(pass, finish), 7) << "the finish gives the status";
        EXPECT_TRUE(run.finished);
        return run.passStarts;
    }
};

TEST_F(MainLoop, SixtyPassesASecondWithoutDriftHoweverLongEachPassTakesBelowAnInterval) {
    struct Case {
        std::uint32_t start;
        std::uint32_t cost;
    };
    // Free passes, ones that take most of an interval, and a clock about to wrap round.
    const Case cases[] = {{1000, 0}, {1000, 3}, {1000, 16}, {0xFFFFFF00u, 2}};
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> starts = passStarts(c.start, 121, {c.cost});
        ASSERT_EQ(starts.size(), 121u);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // Pass i of a cadence of 60 a second starts i * 1000 / 60 ms after the first.
            EXPECT_EQ(starts[i] - c.start, static_cast<std::uint32_t>(i * 1000 / 60))
                << "pass " << i << " from " << c.start << " costing " << c.cost << " ms";
        }
    }
}

TEST_F(MainLoop, SlowPassesRunBackToBackAndTheCadenceRestartsWithoutABurst) {
    // Ten passes of 40 ms, then cheap ones: the slow ones follow each other without a sleep,
    // and the cheap ones go back to an interval apart from the end of the last slow one,
    // instead of running back to back to make up the 24 passes that were missed.
    std::vector<std::uint32_t> costs(10, 40);
    costs.push_back(1);
    const std::vector<std::uint32_t> starts = passStarts(5000, 20, costs);
    for (std::size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(starts[i] - starts[i - 1], 40u) << "pass " << i;
    }
    for (std::size_t i = 11; i < starts.size(); ++i) {
        const std::uint32_t gap = starts[i] - starts[i - 1];
        EXPECT_GE(gap, 16u) << "pass " << i << " came in a burst";
        EXPECT_LE(gap, 17u) << "pass " << i;
    }
}

TEST_F(MainLoop, AClockThatGoesBackRestartsTheCadenceInsteadOfSleepingLong) {
    SteppedClock::install(50000);
    desktop::FramePacer pacer(50000);
    SteppedClock::now = 10000;
    pacer.waitForNextPass();
    EXPECT_EQ(SteppedClock::now, 10000u) << "no wait for a cadence that lies in the future";
    pacer.waitForNextPass();
    EXPECT_EQ(SteppedClock::now, 10016u) << "then an interval from the new reading";
}

TEST_F(MainLoop, WithoutAFinishTheStatusIsZero) {
    SteppedClock::install(0);
    run = LoopRun{};
    run.passesLeft = 1;
    run.passCosts = {0};
    EXPECT_EQ(runMainLoop(pass, nullptr), 0);
}

}  // namespace
