// The comparison made beside the window's passes: a thread where there are threads, the pass
// after the trace's otherwise.
#include "comparison_job.h"

#include <exception>
#include <utility>

namespace explorer {

ComparisonJob::~ComparisonJob() {
    cancel();
}

void ComparisonJob::start(TracedRun run, bool onThread) {
    cancel();
    run_ = std::move(run);
    run_.trace.steps.clear();
    run_.trace.steps.shrink_to_fit();
    stop_ = false;
    done_ = false;
    pending_ = true;
    askedOnce_ = false;
    threaded_ = onThread;
    if (threaded_) {
        thread_ = std::thread([this] {
            // What fails here (memory, say) is thrown again where the comparison is taken.
            try {
                result_ = buildComparison(run_, &stop_);
            } catch (...) {
                failure_ = std::current_exception();
            }
            done_ = true;
        });
    }
}

void ComparisonJob::finishThread() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ComparisonJob::cancel() {
    stop_ = true;
    finishThread();
    failure_ = nullptr;
    pending_ = false;
    // What the run kept for the comparison (its workspaces above all) goes with it.
    run_ = TracedRun{};
}

bool ComparisonJob::take(Comparison& comparison) {
    if (!pending_) {
        return false;
    }
    if (threaded_) {
        if (!done_) {
            return false;
        }
        finishThread();
        if (failure_) {
            const std::exception_ptr failure = failure_;
            failure_ = nullptr;
            pending_ = false;
            run_ = TracedRun{};
            std::rethrow_exception(failure);
        }
    } else {
        // Not on the pass that started it: that pass's frame, the trace, is shown first (a
        // browser shows a frame only once the pass has returned).
        if (!askedOnce_) {
            askedOnce_ = true;
            return false;
        }
        // Taken as done even if it throws, so a failed comparison is not made again each pass.
        pending_ = false;
        TracedRun run = std::move(run_);
        run_ = TracedRun{};
        result_ = buildComparison(run);
    }
    comparison = std::move(result_);
    pending_ = false;
    run_ = TracedRun{};
    return true;
}

bool ComparisonJob::wait(Comparison& comparison) {
    if (!pending_) {
        return false;
    }
    finishThread();
    askedOnce_ = true;
    return take(comparison);
}

}  // namespace explorer
