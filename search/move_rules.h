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

// Whether the rule lets a search step from (x, y) in diagonal direction d to a neighbour that
// lies inside the grid. The two cells beside the step are (x + dx, y) and (x, y + dy). The
// engine tests all eight neighbours at once without branches; this is the rule one move at a
// time, for the searches that take their moves one by one.
inline bool diagonalAllowed(const Grid& grid, std::int32_t x, std::int32_t y, int d,
                            DiagonalRule rule) {
    if (rule == DiagonalRule::Always) {
        return true;
    }
    if (rule == DiagonalRule::Never) {
        return false;
    }
    const NeighbourOffset step = kNeighbourOffsets[d];
    const bool firstOpen = grid.at(x + step.dx, y).walkable == 1;
    const bool secondOpen = grid.at(x, y + step.dy).walkable == 1;
    return rule == DiagonalRule::OneOpen ? (firstOpen || secondOpen) : (firstOpen && secondOpen);
}

// The cost of the route entering `entered` from `from` in direction d: costOfStep, or one move
// more than the route so far when moves are counted. Formed in double, as costOfStep is.
inline double costOfMove(const MoveRules& rules, const Cell& from, const Cell& entered, int d) {
    if (rules.countMoves) {
        return 1.0 + static_cast<double>(from.pathCost);
    }
    return costOfStep(from, entered, d);
}

}  // namespace search
