// A search's whole step log with the figures the search used at every step: built by running
// the shared search engine and replaying its log with the shared cost and key functions.
#pragma once

#include "grid_setup.h"
#include "search_settings.h"
#include "step_record.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace explorer {

// One record of the search's log in 8 bytes: the fields of a StepRecord for grids of up to
// 2048 cells a side (-1 for no parent), and whether a close step took a stale entry. It reads
// and converts as a StepRecord does.
struct TraceRecord {
    TraceRecord()
        : kind(StepOpen), x(0), y(0), parentX(-1), parentY(-1), stale(false), backward(false) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a trace holds the search's records as given.
    TraceRecord(const StepRecord& record)
        : kind(record.kind),
          x(record.x),
          y(record.y),
          parentX(record.parentX),
          parentY(record.parentY),
          stale(false),
          backward(false) {}
    // NOLINTNEXTLINE(google-explicit-constructor): as the demos' playback takes it.
    operator StepRecord() const {
        return StepRecord{static_cast<std::int32_t>(kind), static_cast<std::int32_t>(x),
                          static_cast<std::int32_t>(y), static_cast<std::int32_t>(parentX),
                          static_cast<std::int32_t>(parentY)};
    }

    std::int64_t kind : 3;  // a StepKind
    std::int64_t x : 13;
    std::int64_t y : 13;
    std::int64_t parentX : 13;  // meaningful for StepParent only
    std::int64_t parentY : 13;
    // A close step that took an older entry of a cell already closed.
    bool stale : 1;
    // A record of the frontier that searches from the goal, in a two-frontier search.
    bool backward : 1;
};

struct TraceStep {
    TraceRecord record;
    // A parent step: the pathCost stored for the cell and the key it was pushed with.
    float g = 0.0f;
    float key = 0.0f;
};

static_assert(sizeof(TraceStep) <= 16, "a trace of a large grid holds tens of millions of steps");

// A step as the searches that write their own records log it: a parent step with the cost it
// stored and the key it pushed with, a close with whether it was stale.
TraceStep traceStepOf(StepKind kind, std::int32_t x, std::int32_t y, std::int32_t parentX = -1,
                      std::int32_t parentY = -1, float g = 0.0f, float key = 0.0f,
                      bool stale = false);

struct CellPosition {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const CellPosition& other) const { return x == other.x && y == other.y; }
};

struct TraceSummary {
    std::int32_t pops = 0;      // close steps, stale ones included
    std::int32_t stale = 0;     // close steps of cells already closed
    std::int32_t expanded = 0;  // cells whose neighbours were looked at: not the goal
    std::int32_t pushes = 0;    // entries put on the open list, the start's included
    bool reached = false;       // the goal was taken from the open list
    // The path's cost with the weights, when reached, as the searches store it: the goal's
    // stored cost (breadth-first, which stores moves, gets what the weights give its path).
    float pathCost = 0.0f;
    // The same cost added up from the path's moves without rounding on the way: paths of equal
    // cost have equal exact costs, whatever order their floats were rounded in.
    double exactPathCost = 0.0;
    std::vector<CellPosition> path;  // goal back to start, as the demos draw it
    bool optimalKnown = false;       // the goal can be reached at all
    float optimalCost = 0.0f;        // the cheapest cost on the same moves and weights
    double exactOptimalCost = 0.0;
    std::vector<CellPosition> cheapestPath;  // goal back to start, of optimalCost
    // The first record that closed a cell of the path at a cost above that cell's cheapest,
    // as an index into the steps, or -1 when the path is the cheapest.
    std::int32_t firstCostlyClose = -1;
    // That cell's cost when it was closed and its cheapest, exact: the figures of the mistake.
    double costlyCloseCost = 0.0;
    double costlyCloseCheapest = 0.0;
    // A two-frontier search's cell where its cheapest route runs from one frontier into the
    // other; (-1, -1) otherwise.
    CellPosition meeting{-1, -1};
    // Jump point search: every cell its jumps passed over (counted each time) and the
    // neighbours it left out.
    std::int32_t scanned = 0;
    std::int32_t pruned = 0;
    // Iterative deepening: the cells entered in all iterations, and whether it stopped at its
    // limit (then reached is false) or kept fewer records than it made.
    std::int64_t visited = 0;
    bool limitReached = false;
    bool recordsCut = false;
    // Lifelong planning: the cells a search took from its queue, made cheaper or dearer.
    std::int32_t reexpanded = 0;
    bool replanned = false;  // a search again after changes, not from nothing
};

// One iteration of iterative deepening: the bound on g + h it searched under, and the cells it
// entered.
struct DeepeningIteration {
    float threshold;
    std::int64_t visited;
};

// A cell marked by the expansion that the close record at step closed.
struct CellMark {
    std::int32_t step;
    CellPosition cell;
};

struct Trace {
    SearchSettings settings;
    GridSetup setup;
    std::vector<TraceStep> steps;
    TraceSummary summary;
    // Jump point search only: the cells each expansion scanned and the neighbours it pruned.
    std::vector<CellMark> scans;
    std::vector<CellMark> prunedNeighbours;
    // Iterative deepening only.
    std::vector<DeepeningIteration> iterations;
};

// Runs the chosen search on the setup, which must have a start and a goal: the cheapest routes
// first, then the search, in one workspace.
Trace buildTrace(const GridSetup& setup, const SearchSettings& settings);
// The same with the demos' rules: diagonals always, the straight-line distance.
Trace buildTrace(const GridSetup& setup, SearchChoice choice);

// The summary alone of the search buildTrace would trace, its steps not kept.
TraceSummary summariseSearch(const GridSetup& setup, const SearchSettings& settings);

// The chosen search's trace and what the panel compares it with: the summary of every key's
// search on the same setup and rules, in kSearchKinds order (the chosen one's is its trace's).
// Each summary is the one buildTrace gives; the cheapest routes they are held against are
// worked out once for all, and the other keys' steps are not kept, which on a large grid saves
// most of the time and memory.
using Comparison = std::array<TraceSummary, kSearchChoiceCount>;
struct TracedComparison {
    Trace trace;
    Comparison comparison{};
};
TracedComparison buildTraceAndComparison(const GridSetup& setup, const SearchSettings& settings);

// The same in two parts, so the trace can be shown while the comparison is made: the trace
// first (its search and the cheapest routes side by side), with what the comparison reuses;
// then the other keys' summaries, on as many threads as the machine and the grid's size allow.
// A stop raised from another thread lets the comparison skip the searches not yet begun.
struct CheapestRoutes;
struct RunWorkspaces;
struct TracedRun {
    Trace trace;
    std::shared_ptr<const CheapestRoutes> cheapest;
    std::shared_ptr<RunWorkspaces> workspaces;
};
// Every cell's exact cheapest cost from the start under the run's rules, row-major; NaN where
// no route reaches.
const std::vector<double>& cheapestCostsOf(const CheapestRoutes& routes);
// A stop raised while the trace is built ends its searches early by throwing SearchStopped
// (the keys that search in their own way run to their end).
TracedRun buildTraceFirst(const GridSetup& setup, const SearchSettings& settings,
                          const std::atomic<bool>* stop = nullptr);
Comparison buildComparison(const TracedRun& run, const std::atomic<bool>* stop = nullptr);

struct SearchStopped : std::exception {
    const char* what() const noexcept override { return "the search was stopped"; }
};

// For a search that found its path in its own way (its steps, summary.reached and
// summary.path, goal back to start, given): the path's stored and exact costs, the cheapest
// route it is held against and the first close of a path cell dearer than its cheapest, as
// buildTrace gives them.
void summarisePath(Trace& trace);

// The direction d with kNeighbourOffsets[d] leading from the parent to the cell, or -1.
int directionBetween(std::int32_t parentX, std::int32_t parentY, std::int32_t x, std::int32_t y);

}  // namespace explorer
