// The search made beside the window: its work kept here, beside the window's state (which is
// copied on a reset and so cannot hold a thread), and the window's side of it.
#include "explorer_background_search.h"

#include "background_work.h"
#include "explorer_app.h"
#include "explorer_comparison.h"
#include "lifelong_planning_search.h"
#include "out_of_memory.h"
#include "parallel_tasks.h"
#include "replan_key.h"
#include "tick_source.h"
#include "trace.h"

#include <memory>
#include <utility>

namespace explorer {

namespace {

// What the thread makes: the trace with what its comparison reuses, and the lpa key's planner.
struct SearchMade {
    TracedRun run;
    std::shared_ptr<LifelongPlanner> planner;
};

BackgroundWork<SearchMade>& work() {
    // Never destroyed: a thread that ends the program (out of memory for a grid's cells) must
    // not wait at exit for itself. The window stops it when its loop ends.
    static auto* search = new BackgroundWork<SearchMade>();
    return *search;
}

std::shared_ptr<const GridSetup> searchedSetup;
std::uint32_t startedAt = 0;
bool noticeShown = false;

void show(ExplorerState& s, SearchMade made) {
    searchedSetup.reset();
    s.planner = std::move(made.planner);
    showTracedRun(s, std::move(made.run));
}

// Shows the search that take gives, if it gives one; true when it gave one or ran out of
// memory, either of which ends the search.
template <typename Take>
bool takeInto(ExplorerState& s, Take take) {
    bool taken = false;
    const bool withinMemory = ranWithinMemory([&] {
        SearchMade made;
        taken = take(made);
        if (taken) {
            show(s, std::move(made));
        }
    });
    if (!withinMemory) {
        // Nothing is shown: the search shown before went when this one was asked for.
        searchedSetup.reset();
        s.hasTrace = false;
        s.message = outOfMemoryNote();
        s.redraw = true;
        return true;
    }
    return taken;
}

}  // namespace

bool searchBeside(ExplorerState& s, const GridSetup& setup, const SearchSettings& settings) {
    if (setup.cellCount() <= kComparedAtOnceCells || machineThreads() < 2) {
        cancelSearchBeside();
        return false;
    }
    // What was shown belongs to another search; its memory goes before the new one is built.
    dropTrace(s);
    s.trace = Trace{};
    s.shownState = StepState{};
    s.shownKeyframes = TraceKeyframes{};
    s.planner.reset();
    s.settings = settings;
    s.message.clear();
    auto shared = std::make_shared<const GridSetup>(setup);
    searchedSetup = shared;
    startedAt = readTicks();
    noticeShown = false;
    work().start([shared, settings](const std::atomic<bool>& stop) {
        SearchMade made;
        made.run = buildTraceFirst(*shared, settings, &stop);
        if (!stop) {
            made.planner = plannerFor(*shared, settings);
        }
        return made;
    });
    return true;
}

void cancelSearchBeside() {
    work().cancel();
    searchedSetup.reset();
}

bool searchBesidePending() {
    return work().running();
}

bool searchBesideOtherThan(const GridSetup& setup) {
    return searchedSetup != nullptr && *searchedSetup != setup;
}

void pollSearchBeside(ExplorerState& s, std::uint32_t now) {
    if (work().done() && takeInto(s, [](SearchMade& made) { return work().take(made); })) {
        return;
    }
    if (work().running() && !noticeShown && now - startedAt >= kSearchNoticeMs) {
        noticeShown = true;
        s.redraw = true;
    }
}

std::string searchBesideNotice(std::uint32_t now) {
    if (!work().running() || now - startedAt < kSearchNoticeMs) {
        return std::string();
    }
    return "Searching this grid...";
}

int stopWorkBeside() {
    cancelSearchBeside();
    cancelComparison();
    return 0;
}

void waitForSearchBeside(ExplorerState& s) {
    takeInto(s, [](SearchMade& made) { return work().wait(made); });
}

}  // namespace explorer
