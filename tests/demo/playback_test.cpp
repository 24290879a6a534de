// Replaying the step log: what each record does to its cell, and the pace of stepDelay on a
// clock the test steps by hand.
#include "playback.h"

#include "app_state.h"
#include "demo_fixture.h"
#include "demo_grid.h"
#include "step_log.h"
#include "step_record.h"
#include "stepped_clock.h"
#include "tick_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using test_support::SteppedClock;

// Fills the global stepLog, calls advancePlayback() once per simulated frame and checks the cells,
// the records left and appState. A negative stepDelay of -n allows up to n records in a frame and
// needs no clock; zero or more allows one record once that many milliseconds have passed since
// lastStepTime. A step that finds the log empty ends the playback: searchRunning goes to 0 and
// pathShown to 1. The log, grid, state and clock are shared by the whole program, so program state
// is reset before and after each test.
class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        demo_test::resetProgramState();
        SteppedClock::install(0);
    }
    void TearDown() override { demo_test::resetProgramState(); }

    // The log of three records used throughout: open (2, 3), close it, link (4, 3) to it.
    static void pushThreeRecordLog() {
        stepLog.pushBack(StepRecord{StepOpen, 2, 3, 0, 0});
        stepLog.pushBack(StepRecord{StepClose, 2, 3, 0, 0});
        stepLog.pushBack(StepRecord{StepParent, 4, 3, 2, 3});
    }

    // As "Go!" leaves it: the playback starts at the given time.
    static void startPlayback(std::int32_t stepDelay, std::uint32_t goTime) {
        appState.stepDelay = stepDelay;
        appState.searchRunning = 1;
        appState.pathShown = 0;
        appState.lastStepTime = goTime;
    }
};

TEST_F(Playback, ApplyStepSetsOnlyItsOwnMark) {
    Cell& cell = demoGrid.at(5, 6);
    // Starts open and not closed, with values in the other fields that a record must leave alone.
    cell = Cell{0, 1, 3.5f, -1, -1, 0, 7.0f};
    // A close clears open as well as setting closed. The 9, 9 are bait that must not reach the
    // parent fields.
    applyStep(StepRecord{StepClose, 5, 6, 9, 9});
    EXPECT_EQ(cell.open, 0);
    EXPECT_EQ(cell.closed, 1);
    EXPECT_EQ(cell.parentX, -1) << "a close does not read the parent fields";

    applyStep(StepRecord{StepOpen, 5, 6, 9, 9});
    EXPECT_EQ(cell.open, 1);
    EXPECT_EQ(cell.closed, 1) << "no record clears closed";

    applyStep(StepRecord{StepParent, 5, 6, 4, 7});
    EXPECT_EQ(cell.parentX, 4);
    EXPECT_EQ(cell.parentY, 7);
    EXPECT_EQ(cell.open, 1);
    EXPECT_EQ(cell.closed, 1);

    // Any other kind sets the link as StepParent does.
    applyStep(StepRecord{7, 5, 6, 1, 2});
    EXPECT_EQ(cell.parentX, 1);
    EXPECT_EQ(cell.parentY, 2);

    // Checked after all four records, so none of the kinds touches the cost or terrain fields.
    EXPECT_EQ(cell.pathCost, 3.5f);
    EXPECT_EQ(cell.walkable, 0);
    EXPECT_EQ(cell.terrainCost, 7.0f);
    EXPECT_EQ(demoGrid.at(4, 6).open, 0) << "neighbours are untouched";
}

TEST_F(Playback, TwoStepsPerFrameFindTheLogEmptyInTheSecondFrame) {
    pushThreeRecordLog();
    // -2 asks for two records in each frame.
    startPlayback(-2, 0);

    advancePlayback();
    // The open and the close both ran in this frame, so only the close's result can be seen.
    EXPECT_EQ(demoGrid.at(2, 3).open, 0);
    EXPECT_EQ(demoGrid.at(2, 3).closed, 1);
    EXPECT_EQ(demoGrid.at(4, 3).parentX, -1);
    EXPECT_EQ(stepLog.count, 1);
    EXPECT_EQ(appState.searchRunning, 1);
    EXPECT_EQ(appState.pathShown, 0);

    // The first step takes the last record and the second finds the log empty, which ends the
    // playback in this same call.
    advancePlayback();
    EXPECT_EQ(demoGrid.at(4, 3).parentX, 2);
    EXPECT_EQ(demoGrid.at(4, 3).parentY, 3);
    EXPECT_EQ(stepLog.count, 0);
    EXPECT_EQ(appState.searchRunning, 0);
    EXPECT_EQ(appState.pathShown, 1);

    EXPECT_EQ(SteppedClock::reads, 0) << "a negative pace never reads the clock";
}

TEST_F(Playback, SpareStepsSwitchToThePathInTheSameFrame) {
    pushThreeRecordLog();
    // Five steps for three records: the fourth finds the log empty, so no further frame is needed.
    startPlayback(-5, 0);
    advancePlayback();
    EXPECT_EQ(stepLog.count, 0);
    EXPECT_EQ(demoGrid.at(4, 3).parentX, 2);
    EXPECT_EQ(appState.searchRunning, 0);
    EXPECT_EQ(appState.pathShown, 1);
}

TEST_F(Playback, TimedPaceAppliesOneRecordPerIntervalAndRestartsAtTheStep) {
    pushThreeRecordLog();
    startPlayback(100, 1000);
    struct Frame {
        std::uint32_t now;
        std::int32_t recordsLeft;
        std::uint8_t pathShown;
        std::uint32_t lastStepTime;
    };
    // Each row is one frame and the state expected after it. The rows build on one another, so
    // their order matters.
    const Frame frames[] = {
        {1000, 3, 0, 1000},
        {1099, 3, 0, 1000},  // not yet 100 ms since Go!
        {1100, 2, 0, 1100},  // first record
        {1150, 2, 0, 1100},
        {1199, 2, 0, 1100},
        {1250, 1, 0, 1250},  // a late step: the next interval counts from here
        {1349, 1, 0, 1250},
        {1350, 0, 0, 1350},  // the last record; the log is found empty one interval later
        {1449, 0, 0, 1350},
        {1450, 0, 1, 1450},
        {1550, 0, 1, 1550},  // idle afterwards, the time still moves on
    };
    for (const Frame& frame : frames) {
        SteppedClock::now = frame.now;
        advancePlayback();
        EXPECT_EQ(stepLog.count, frame.recordsLeft) << "at " << frame.now;
        EXPECT_EQ(appState.pathShown, frame.pathShown) << "at " << frame.now;
        EXPECT_EQ(appState.lastStepTime, frame.lastStepTime) << "at " << frame.now;
    }
    EXPECT_EQ(demoGrid.at(2, 3).closed, 1);
    EXPECT_EQ(demoGrid.at(4, 3).parentX, 2);
}

TEST_F(Playback, ZeroDelayAppliesOneRecordEveryFrame) {
    pushThreeRecordLog();
    startPlayback(0, 500);
    // The clock stands still: 0 ms have passed, which already meets a delay of 0.
    SteppedClock::now = 500;
    for (std::int32_t left : {2, 1, 0}) {
        advancePlayback();
        EXPECT_EQ(stepLog.count, left);
        // Still 0 after the third record, although the log is now empty; it takes one more step to
        // notice that.
        EXPECT_EQ(appState.pathShown, 0);
    }
    advancePlayback();
    EXPECT_EQ(appState.pathShown, 1);
}

TEST_F(Playback, StepTimeIsTheSecondClockReading) {
    pushThreeRecordLog();
    startPlayback(100, 1000);
    SteppedClock::now = 1100;
    // The first reading, 1100, decides that 100 ms have passed. The second, 7 ms later, is the one
    // stored, which gives 1107.
    SteppedClock::advancePerRead = 7;
    advancePlayback();
    EXPECT_EQ(SteppedClock::reads, 2);
    EXPECT_EQ(appState.lastStepTime, 1107u);
    EXPECT_EQ(stepLog.count, 2);
}

TEST_F(Playback, IdleFramesMoveTheStepTimeOn) {
    appState.stepDelay = 100;
    appState.lastStepTime = 0;
    SteppedClock::now = 250;
    advancePlayback();
    EXPECT_EQ(appState.lastStepTime, 250u) << "the budget is worked out while idle too";
    EXPECT_EQ(appState.searchRunning, 0);
    EXPECT_EQ(appState.pathShown, 0) << "no playback, no path";

    // Only 50 ms after the stored 250, so the time stays.
    SteppedClock::now = 300;
    advancePlayback();
    EXPECT_EQ(appState.lastStepTime, 250u);
}

TEST_F(Playback, IdleFramesApplyNothing) {
    pushThreeRecordLog();
    // Three steps would empty the log, but searchRunning is still 0 and none is taken.
    appState.stepDelay = -3;
    advancePlayback();
    EXPECT_EQ(stepLog.count, 3);
    EXPECT_EQ(demoGrid.at(2, 3).open, 0);
}

TEST_F(Playback, TickCounterWrapAroundDoesNoHarm) {
    struct Case {
        std::uint32_t lastStepTime;
        std::uint32_t now;
        bool steps;
    };
    // The elapsed time is an unsigned difference modulo 2^32. 0xFFFFFFC0 lies 64 before the wrap,
    // so 35 is 64 + 35 = 99 ms later and 36 is 100. From 5 back to 4 counts as 4294967295 ms, and
    // even that applies just one record.
    const Case cases[] = {
        {0xFFFFFFC0u, 35u, false},  // 99 ms across the wrap
        {0xFFFFFFC0u, 36u, true},   // 100 ms across the wrap
        {0xFFFFFFFFu, 99u, true},
        {5u, 4u, true},  // a clock seen going back is very far ahead
    };
    for (const Case& c : cases) {
        // A case that takes no step leaves its three records behind, and the next count would
        // include them.
        demo_test::drainStepLog();
        pushThreeRecordLog();
        startPlayback(100, c.lastStepTime);
        SteppedClock::now = c.now;
        advancePlayback();
        EXPECT_EQ(stepLog.count, c.steps ? 2 : 3) << c.lastStepTime << " -> " << c.now;
        EXPECT_EQ(appState.lastStepTime, c.steps ? c.now : c.lastStepTime)
            << c.lastStepTime << " -> " << c.now;
    }
}

TEST_F(Playback, ChangingThePaceTakesEffectInTheNextFrame) {
    for (int i = 0; i < 6; ++i) {
        stepLog.pushBack(StepRecord{StepOpen, i, 0, 0, 0});
    }
    startPlayback(100, 0);
    SteppedClock::now = 100;
    advancePlayback();
    EXPECT_EQ(stepLog.count, 5);

    appState.stepDelay = -3;
    // The clock has not moved since the last frame, yet three records go, because a negative pace
    // does not wait for it.
    advancePlayback();
    EXPECT_EQ(stepLog.count, 2);
    EXPECT_EQ(appState.lastStepTime, 100u) << "a negative pace leaves the step time";

    appState.stepDelay = 50;
    // Counted from the step at 100, 149 is 49 ms and falls short of the new delay; 150 meets it.
    SteppedClock::now = 149;
    advancePlayback();
    EXPECT_EQ(stepLog.count, 2);
    SteppedClock::now = 150;
    advancePlayback();
    EXPECT_EQ(stepLog.count, 1);
}

TEST_F(Playback, RecordsAppendedDuringPlaybackAreReplayedAfterTheRest) {
    pushThreeRecordLog();
    startPlayback(-1, 0);
    advancePlayback();
    // Joins behind the close and the link still waiting, so it is third in line.
    stepLog.pushBack(StepRecord{StepOpen, 9, 9, 0, 0});
    std::vector<std::uint8_t> openOfNine;
    for (int frame = 0; frame < 4; ++frame) {
        advancePlayback();
        openOfNine.push_back(demoGrid.at(9, 9).open);
    }
    // Two frames for the older records, the third opens (9, 9), and the fourth finds the log empty
    // and shows the path.
    EXPECT_EQ(openOfNine, (std::vector<std::uint8_t>{0, 0, 1, 1}));
    EXPECT_EQ(appState.pathShown, 1);
}

}  // namespace
