// One piece of work made on a thread of its own while the window goes on: asked whether it is
// done each pass, its result (or what it threw) taken once, stopped on request.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace explorer {

template <typename Result>
class BackgroundWork {
public:
    // The work is given a stop flag, which it may read to end early; what it returns then is
    // never taken.
    using Work = std::function<Result(const std::atomic<bool>& stop)>;

    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;  // owns its thread
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork() { cancel(); }

    // Starts work on a thread; work still running is stopped first.
    void start(Work work) {
        cancel();
        stop_ = false;
        done_ = false;
        running_ = true;
        thread_ = std::thread([this, work = std::move(work)]() mutable {
            // What fails here (memory, say) is thrown again where the result is taken.
            try {
                result_.emplace(work(stop_));
            } catch (...) {
                failure_ = std::current_exception();
            }
            // What the work held (its copy of a grid, its workspaces) goes before it says done.
            work = nullptr;
            done_ = true;
        });
    }

    // Stops the work and waits for it to end; nothing is taken from it.
    void cancel() {
        stop_ = true;
        join();
        failure_ = nullptr;
        result_.reset();
        running_ = false;
    }

    // Started and not yet taken.
    bool running() const { return running_; }
    bool done() const { return running_ && done_; }

    // The result once the work is done, taken once: false while it runs or none was started.
    // An exception of the work comes out of here instead, and the work is then given up.
    bool take(Result& result) {
        if (!running_ || !done_) {
            return false;
        }
        join();
        running_ = false;
        if (failure_) {
            const std::exception_ptr failure = failure_;
            failure_ = nullptr;
            result_.reset();
            std::rethrow_exception(failure);
        }
        result = std::move(*result_);
        result_.reset();
        return true;
    }

    // Waits until the work is done (a test's way to step past it) and takes it.
    bool wait(Result& result) {
        if (!running_) {
            return false;
        }
        join();
        return take(result);
    }

private:
    void join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::thread thread_;
    // Empty but while a result waits to be taken: an empty one allocates nothing.
    std::optional<Result> result_;
    std::exception_ptr failure_;  // written by the thread before done_, read after the join
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    bool running_ = false;
};

}  // namespace explorer
