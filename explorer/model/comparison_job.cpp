// The comparison made beside the window's passes: a thread where there are threads, the pass
// after the trace's otherwise.
#include "comparison_job.h"

#include "parallel_tasks.h"

#include <exception>
#include <utility>

namespace explorer {

ComparisonJob::~ComparisonJob() {
    cancel();
}

void ComparisonJob::start(TracedRun run) {
    cancel();
    run_ = std::move(run);
    run_.trace.steps.clear();
    run_.trace.steps.shrink_to_fit();
    stop_ = false;
    done_ = false;
    pending_ = true;
    threaded_ = machineThreads() > 1;
    if (threaded_) {
        thread_ = std::thread([this] {
            // An exception may not leave a thread: out of memory is handed to take().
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
            std::exception_ptr failure = failure_;
            failure_ = nullptr;
            pending_ = false;
            run_ = TracedRun{};
            std::rethrow_exception(failure);
        }
    } else {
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
    return take(comparison);
}

}  // namespace explorer
