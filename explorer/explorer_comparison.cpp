// The comparison's job, kept beside the window's state (which is copied on a reset and so
// cannot hold a thread), and the window's side of it.
#include "explorer_comparison.h"

#include "comparison_job.h"
#include "explorer_app.h"
#include "out_of_memory.h"
#include "parallel_tasks.h"
#include "tick_source.h"

#include <utility>

namespace explorer {

namespace {

ComparisonJob& job() {
    // Never destroyed: a thread that ends the program (out of memory for a grid's cells) must
    // not wait at exit for itself. The window stops it when its loop ends.
    static auto* comparison = new ComparisonJob();
    return *comparison;
}

std::uint32_t startedAt = 0;
bool noticeShown = false;

void takeInto(ExplorerState& s, bool taken, Comparison& comparison) {
    if (taken) {
        s.comparison = std::move(comparison);
        s.redraw = true;
    }
}

}  // namespace

void startComparison(ExplorerState& s, TracedRun run) {
    if (run.trace.setup.cellCount() <= kComparedAtOnceCells) {
        cancelComparison();
        s.comparison = buildComparison(run);
        return;
    }
    s.comparison = Comparison{};
    startedAt = readTicks();
    noticeShown = false;
    job().start(std::move(run), machineThreads() > 1);
}

void cancelComparison() {
    job().cancel();
}

bool comparisonPending() {
    return job().pending();
}

void pollComparison(ExplorerState& s, std::uint32_t now) {
    Comparison comparison;
    bool taken = false;
    if (!ranWithinMemory([&] { taken = job().take(comparison); })) {
        // The trace stays; only the other keys' summaries are missing.
        s.message = outOfMemoryNote();
        s.redraw = true;
        return;
    }
    takeInto(s, taken, comparison);
    if (job().pending() && !noticeShown && now - startedAt >= kComparisonNoticeMs) {
        noticeShown = true;
        s.redraw = true;
    }
}

std::string comparisonNotice(std::uint32_t now) {
    if (!job().pending() || now - startedAt < kComparisonNoticeMs) {
        return std::string();
    }
    return "Comparing the other keys on this grid...";
}

void waitForComparison(ExplorerState& s) {
    Comparison comparison;
    takeInto(s, job().wait(comparison), comparison);
}

}  // namespace explorer
