// The other keys' summaries of a run, made while the window shows the chosen trace: on a thread
// of their own where the machine has more than one, else on the next pass after the trace is
// shown. The window asks each pass whether they are done, so it answers throughout.
#pragma once

#include "background_work.h"
#include "trace.h"

namespace explorer {

class ComparisonJob {
public:
    ComparisonJob() = default;
    ComparisonJob(const ComparisonJob&) = delete;  // owns its thread
    ComparisonJob& operator=(const ComparisonJob&) = delete;
    ~ComparisonJob();

    // Starts the comparison of run, whose trace may have given its steps away already (only its
    // setup, settings and summary are read), on a thread of its own or on the caller's; a
    // comparison still running is stopped first.
    void start(TracedRun run, bool onThread);
    // Stops a comparison being made, waiting for the search that runs to end.
    void cancel();

    bool pending() const { return pending_; }
    // The comparison once it is made, taken once: false while it is being made or none was
    // started. Where no thread makes it, the second asking makes it, so the first (from the
    // pass that started it) returns at once.
    // An exception of its making (out of memory) comes out of here, and the comparison is then
    // given up.
    bool take(Comparison& comparison);
    // Waits until the comparison is made (a test's way to step past it) and takes it.
    bool wait(Comparison& comparison);

private:
    BackgroundWork<Comparison> work_;
    TracedRun run_;  // without a thread: what the later pass compares
    bool pending_ = false;
    bool threaded_ = false;
    bool askedOnce_ = false;  // without a thread: the pass that started it has asked
};

}  // namespace explorer
