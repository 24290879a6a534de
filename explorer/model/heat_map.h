// The figures a heat map shows over the grid: the cost so far, the estimate, the key, or the
// true cost to the goal, one a cell where it has one.
#pragma once

#include "grid_setup.h"
#include "heuristic_check.h"
#include "search_settings.h"
#include "step_state.h"

#include <vector>

namespace explorer {

enum class HeatMapKind { Off, G, H, Key, TrueCost };

// Off, then g, h, key and the true cost, round to off.
HeatMapKind nextHeatMap(HeatMapKind kind);

// "g: cost so far", ...; empty for Off.
const char* heatMapTitle(HeatMapKind kind);

// A figure a cell in row-major order, NaN where the cell has none: g and the key of the cells
// the search has reached by the state's step (none without a state), W x h of every passable
// cell, the true cost of every cell that can reach the goal (none without a check). h needs a
// goal.
std::vector<double> heatMapValues(HeatMapKind kind, const GridSetup& setup,
                                  const SearchSettings& settings, const StepState* state,
                                  const HeuristicCheck* check);

}  // namespace explorer
