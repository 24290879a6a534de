// How a search may move between cells and what each move costs: the demos' rule takes every
// diagonal step, the explorer may forbid cutting corners or diagonals altogether, and a
// breadth-first search counts moves instead of weights.
#pragma once

#include "grid.h"

#include <cstdint>

namespace search {

enum class DiagonalRule {
    Always,    // a diagonal step may pass between two walls (the demos' rule)
    OneOpen,   // at least one of the two cells beside the step is passable
    BothOpen,  // both are: no corner is cut
    Never,     // four neighbours only
};

struct MoveRules {
    DiagonalRule diagonals = DiagonalRule::Always;
    // Every move costs 1, diagonal or not and whatever the weight entered.
    bool countMoves = false;
};

// The first diagonal in kNeighbourOffsets; the four before it are orthogonal.
constexpr int kFirstDiagonal = 4;

// The cost of the route entering `entered` from `from` in direction d: costOfStep, or one move
// more than the route so far when moves are counted. Formed in double, as costOfStep is.
inline double costOfMove(const MoveRules& rules, const Cell& from, const Cell& entered, int d) {
    if (rules.countMoves) {
        return 1.0 + static_cast<double>(from.pathCost);
    }
    return costOfStep(from, entered, d);
}

}  // namespace search
