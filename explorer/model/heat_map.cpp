// Gathering a heat map's figures from the step's state, the distance and the heuristic check.
#include "heat_map.h"

#include <cmath>
#include <limits>

namespace explorer {

// Works out one figure per cell for the chosen heat map. heatMapValues starts with NaN everywhere
// and overwrites a cell only where its source, the step state, the distance formula or the
// heuristic check, has something to give. nextHeatMap and heatMapTitle serve the choice of map;
// they keep no state, so the current kind is the caller's to hold.
HeatMapKind nextHeatMap(HeatMapKind kind) {
    switch (kind) {
        case HeatMapKind::Off:
            return HeatMapKind::G;
        case HeatMapKind::G:
            return HeatMapKind::H;
        case HeatMapKind::H:
            return HeatMapKind::Key;
        case HeatMapKind::Key:
            return HeatMapKind::TrueCost;
        case HeatMapKind::TrueCost:
            return HeatMapKind::Off;
    }
    return HeatMapKind::Off;
}

const char* heatMapTitle(HeatMapKind kind) {
    switch (kind) {
        case HeatMapKind::G:
            return "g: cost so far";
        case HeatMapKind::H:
            return "W x h: estimate to the goal";
        case HeatMapKind::Key:
            return "key: the open list's order";
        case HeatMapKind::TrueCost:
            return "true cost to the goal";
        case HeatMapKind::Off:
            break;
    }
    return "";
}

std::vector<double> heatMapValues(HeatMapKind kind, const GridSetup& setup,
                                  const SearchSettings& settings, const StepState* state,
                                  const HeuristicCheck* check) {
    // NaN stands for no figure because 0 is a real one, such as the goal's true cost. It compares
    // unequal even to itself, so readers must test with std::isnan.
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values(setup.cellCount(), none);
    const DistanceFunction distance = heuristicRow(settings.heuristic).distance;
    const double weight = estimateWeight(settings);
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const std::size_t i = setup.indexOf(x, y);
            // A state recorded for a grid with another number of cells is ignored, which keeps the
            // index i within its cells.
            const bool stateFits = state != nullptr && state->cells.size() == setup.cellCount();
            switch (kind) {
                case HeatMapKind::G:
                case HeatMapKind::Key:
                    // The start's cost so far is 0 from its own close on; it has no key.
                    if (stateFits && kind == HeatMapKind::G && state->step > 0 &&
                        x == setup.startX && y == setup.startY) {
                        values[i] = 0.0;
                    } else if (stateFits && state->cells[i].reached) {
                        const CellAtStep& cell = state->cells[i];
                        values[i] = static_cast<double>(kind == HeatMapKind::G ? cell.g : cell.key);
                    }
                    break;
                case HeatMapKind::H:
                    if (setup.hasGoal() && setup.cells[i].walkable == 1) {
                        // The same product that checkHeuristic tests: a distance of 5 shows as 10
                        // under a weighted search of weight 2, and as 5 under the other searches.
                        values[i] = weight * distance(x, y, setup.goalX, setup.goalY);
                    }
                    break;
                case HeatMapKind::TrueCost:
                    if (check != nullptr && check->trueCost.size() == setup.cellCount() &&
                        check->trueCost[i] != kNoRoute) {
                        values[i] = check->trueCost[i];
                    }
                    break;
                case HeatMapKind::Off:
                    break;
            }
        }
    }
    return values;
}

}  // namespace explorer
