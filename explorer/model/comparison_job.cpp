// The comparison made beside the window's passes: a thread where there are threads, the pass
// after the trace's otherwise.
#include "comparison_job.h"

#include <utility>

namespace explorer {

ComparisonJob::~ComparisonJob() {
    cancel();
}

void ComparisonJob::start(TracedRun run, bool onThread) {
    cancel();
    run.trace.steps.clear();
    run.trace.steps.shrink_to_fit();
    pending_ = true;
    askedOnce_ = false;
    threaded_ = onThread;
    if (threaded_) {
        work_.start([run = std::move(run)](const std::atomic<bool>& stop) {
            return buildComparison(run, &stop);
        });
    } else {
        run_ = std::move(run);
    }
}

void ComparisonJob::cancel() {
    work_.cancel();
    pending_ = false;
    // What the run kept for the comparison (its workspaces above all) goes with it.
    run_ = TracedRun{};
}

bool ComparisonJob::take(Comparison& comparison) {
    if (!pending_) {
        return false;
    }
    if (threaded_) {
        if (!work_.done()) {
            return false;
        }
        // Taken as done even if it throws.
        pending_ = false;
        return work_.take(comparison);
    }
    // Not on the pass that started it: that pass's frame, the trace, is shown first (a browser
    // shows a frame only once the pass has returned).
    if (!askedOnce_) {
        askedOnce_ = true;
        return false;
    }
    // Taken as done even if it throws, so a failed comparison is not made again each pass.
    pending_ = false;
    const TracedRun run = std::move(run_);
    run_ = TracedRun{};
    comparison = buildComparison(run);
    return true;
}

bool ComparisonJob::wait(Comparison& comparison) {
    if (!pending_) {
        return false;
    }
    if (threaded_) {
        pending_ = false;
        return work_.wait(comparison);
    }
    askedOnce_ = true;
    return take(comparison);
}

}  // namespace explorer
