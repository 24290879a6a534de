// Whether the chosen distance, times the weight the key gives it, is admissible and consistent
// on this grid: every cell's true cost to the goal from a cheapest-route search run from the
// goal, held against the estimate.
#pragma once

#include "grid_setup.h"
#include "search_settings.h"
#include "trace.h"

#include <cstdint>
#include <vector>

namespace explorer {

// The cost of a cell that cannot reach the goal, or is not passable.
constexpr double kNoRoute = -1.0;

struct Overestimate {
    CellPosition cell{0, 0};
    double estimate = 0.0;  // W x h
    double trueCost = 0.0;
};

// A move a to b along which the estimate drops by more than the move costs.
struct InconsistentMove {
    CellPosition from{0, 0};
    CellPosition to{0, 0};
    double fromEstimate = 0.0;
    double moveCost = 0.0;
    double toEstimate = 0.0;
};

struct HeuristicCheck {
    double weight = 1.0;                         // W: the weighted key's, 1 for every other key
    std::vector<double> trueCost;                // row-major; kNoRoute where there is none
    std::vector<Overestimate> inadmissible;      // in row-major order
    std::vector<InconsistentMove> inconsistent;  // by the cell moved from, then direction
    double worstOverestimate = 0.0;  // the largest W x h - true cost, 0 when none exceeds
    CellPosition worstCell{-1, -1};
};

// The W that multiplies h in the settings' key.
double estimateWeight(const SearchSettings& settings);

// Over the passable cells that can reach the goal, with costs of the weights and the diagonal
// rule as the cheapest path has them. The setup must have a goal; a goal not passable has no
// cell that reaches it.
HeuristicCheck checkHeuristic(const GridSetup& setup, const SearchSettings& settings);

}  // namespace explorer
