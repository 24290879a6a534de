// A search's whole step log with the figures the search used at every step: built by running
// the demos' search and replaying its log with the shared cost and key functions.
#pragma once

#include "grid_setup.h"
#include "search_choice.h"
#include "step_record.h"

#include <cstdint>
#include <vector>

namespace explorer {

struct TraceStep {
    StepRecord record;
    // A parent step: the pathCost stored for the cell and the key it was pushed with.
    float g = 0.0f;
    float key = 0.0f;
    // A close step that took an older entry of a cell already closed.
    bool stale = false;
};

struct CellPosition {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const CellPosition& other) const { return x == other.x && y == other.y; }
};

struct TraceSummary {
    std::int32_t pops = 0;           // close steps, stale ones included
    std::int32_t stale = 0;          // close steps of cells already closed
    std::int32_t expanded = 0;       // cells whose neighbours were looked at: not the goal
    bool reached = false;            // the goal was taken from the open list
    float pathCost = 0.0f;           // the goal's stored cost, when reached
    std::vector<CellPosition> path;  // goal back to start, as the demos draw it
    bool optimalKnown = false;       // the goal can be reached at all
    float optimalCost = 0.0f;        // the cheapest cost on the same moves and weights
};

struct Trace {
    SearchChoice choice = SearchChoice::AStar;
    GridSetup setup;
    std::vector<TraceStep> steps;
    TraceSummary summary;
};

// Runs the chosen search on the setup, which must have a start and a goal. stepLog must be
// empty; it is empty again afterwards.
Trace buildTrace(const GridSetup& setup, SearchChoice choice);

// The goal's cost under the path-cost key, which closes it at the cheapest cost the moves
// allow; false when the goal cannot be reached.
bool cheapestCost(const GridSetup& setup, float& cost);

// The direction d with kNeighbourOffsets[d] leading from the parent to the cell, or -1.
int directionBetween(std::int32_t parentX, std::int32_t parentY, std::int32_t x, std::int32_t y);

}  // namespace explorer
