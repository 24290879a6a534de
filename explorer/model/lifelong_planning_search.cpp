// LPA* over the explorer's grids, its queue ordered by the two keys and then by cell, so every
// standard library takes the same cells in the same order.
#include "lifelong_planning_search.h"

#include "move_rules.h"

#include <cassert>
#include <limits>

namespace explorer {

namespace {

// Finds a path from start to goal and, after cells are repainted, repairs the answer from the
// costs already held. Each cell has a cost g and a lookahead rhs worked out from its neighbours'
// g; updateCell queues the cells where the two differ, and run takes cells off the queue until the
// goal is settled. Call search once, on the state the constructor leaves, and replan as often as
// needed after it. Both fill the shared trace, finish it with summarise and hand it over.
constexpr double kUnknown = std::numeric_limits<double>::infinity();

}  // namespace

bool usesReplanning(const SearchSettings& settings) {
    return settings.replanning && settings.choice == SearchChoice::AStar;
}

// refusal is written only when the answer is false. An overestimate could sort a cell of the
// cheapest path behind the goal's key, and run would stop before taking it.
bool replanningFits(const SearchSettings& settings, std::string& refusal) {
    const HeuristicRow& row = heuristicRow(settings.heuristic);
    if (row.overestimates(settings.diagonals)) {
        refusal = std::string("lpa takes a distance that never overestimates; ") + row.name +
                  " can under the diagonal rule " + diagonalRuleRow(settings.diagonals).name;
        return false;
    }
    return true;
}

// The planner keeps its own copy of the setup, and replan paints that copy. With g and rhs
// infinite everywhere no cell needs queueing; keyOf has meaning only while queued is set.
LifelongPlanner::LifelongPlanner(const GridSetup& setup, const SearchSettings& chosen)
    : grid(setup),
      settings(chosen),
      g(setup.cellCount(), kUnknown),
      rhs(setup.cellCount(), kUnknown),
      lookahead(setup.cellCount(), -1),
      queued(setup.cellCount(), false),
      keyOf(setup.cellCount()) {
    assert(setup.hasStart() && setup.hasGoal());
}

bool LifelongPlanner::allowed(std::int32_t x, std::int32_t y, int d) const {
    const std::int32_t nx = x + kNeighbourOffsets[d].dx;
    const std::int32_t ny = y + kNeighbourOffsets[d].dy;
    if (!grid.contains(nx, ny) || grid.at(nx, ny).walkable != 1 || grid.at(x, y).walkable != 1) {
        return false;
    }
    if (d < search::kFirstDiagonal) {
        return true;
    }
    switch (settings.diagonals) {
        case search::DiagonalRule::Always:
            return true;
        case search::DiagonalRule::Never:
            return false;
        default: {
            // The corners of a step from (3,3) to (4,4) are (4,3) and (3,4). The reversed step has
            // the same two, so the answer is the same both ways. Any rule but OneOpen that gets
            // here needs both open.
            const bool first = grid.at(nx, y).walkable == 1;
            const bool second = grid.at(x, ny).walkable == 1;
            return settings.diagonals == search::DiagonalRule::OneOpen ? first || second
                                                                       : first && second;
        }
    }
}

double LifelongPlanner::moveCost(std::int32_t tx, std::int32_t ty, int d) const {
    Cell from{};
    Cell entered{};
    entered.terrainCost = grid.at(tx, ty).weight;
    return costOfStep(from, entered, d);
}

double LifelongPlanner::h(std::int32_t x, std::int32_t y) const {
    return static_cast<double>(
        heuristicRow(settings.heuristic).distance(x, y, grid.goalX, grid.goalY));
}

// With g infinite, rhs 3 and h 4 the key is (7, 3, cell). Taking the smaller of the two queues a
// cell that became dearer by its old, lower cost. The cell number keeps keys unique in the set.
LifelongPlanner::Key LifelongPlanner::keyFor(std::size_t cell) const {
    const double best = std::min(g[cell], rhs[cell]);
    const auto x = static_cast<std::int32_t>(cell % static_cast<std::size_t>(grid.width));
    const auto y = static_cast<std::int32_t>(cell / static_cast<std::size_t>(grid.width));
    return Key{best + h(x, y), best, cell};
}

// rhs from the neighbours' g, and the cell on the queue exactly while g and rhs differ.
void LifelongPlanner::updateCell(std::size_t cell) {
    const auto x = static_cast<std::int32_t>(cell % static_cast<std::size_t>(grid.width));
    const auto y = static_cast<std::int32_t>(cell / static_cast<std::size_t>(grid.width));
    // The start is never worked out from neighbours: it keeps its rhs and has no parent, which
    // ends summarise's walk.
    if (!(x == grid.startX && y == grid.startY)) {
        double best = kUnknown;
        std::int32_t from = -1;
        // A wall keeps an infinite rhs, so if its g was finite it is queued and run raises it.
        if (grid.at(x, y).walkable == 1) {
            for (int d = 0; d < kDirectionCount; ++d) {
                // A move into the cell is a move out of it reversed, under every rule.
                const std::int32_t px = x - kNeighbourOffsets[d].dx;
                const std::int32_t py = y - kNeighbourOffsets[d].dy;
                if (!grid.contains(px, py) || !allowed(px, py, d)) {
                    continue;
                }
                const double cost = g[grid.indexOf(px, py)] + moveCost(x, y, d);
                // Strictly less, so the first direction wins a tie and a neighbour with infinite g
                // never becomes the parent.
                if (cost < best) {
                    best = cost;
                    from = static_cast<std::int32_t>(grid.indexOf(px, py));
                }
            }
        }
        const bool changed = best != rhs[cell] || from != lookahead[cell];
        rhs[cell] = best;
        lookahead[cell] = from;
        if (changed && from >= 0) {
            log(StepParent, cell, from, best, std::get<0>(keyFor(cell)));
        }
    }
    if (queued[cell]) {
        // Erased by the key it was inserted with: rhs may have changed above, and a fresh key
        // would miss the entry.
        queue.erase(keyOf[cell]);
        queued[cell] = false;
    }
    if (g[cell] != rhs[cell]) {
        keyOf[cell] = keyFor(cell);
        queue.insert(keyOf[cell]);
        queued[cell] = true;
        log(StepOpen, cell);
    }
}

// Diagonal neighbours matter for corners too: repainting (5,5) affects the step from (4,5) to
// (5,4), and both cells are updated here.
void LifelongPlanner::updateAround(std::size_t cell) {
    const auto x = static_cast<std::int32_t>(cell % static_cast<std::size_t>(grid.width));
    const auto y = static_cast<std::int32_t>(cell / static_cast<std::size_t>(grid.width));
    for (int d = 0; d < kDirectionCount; ++d) {
        const std::int32_t nx = x + kNeighbourOffsets[d].dx;
        const std::int32_t ny = y + kNeighbourOffsets[d].dy;
        if (grid.contains(nx, ny)) {
            updateCell(grid.indexOf(nx, ny));
        }
    }
}

void LifelongPlanner::run() {
    const std::size_t goal = grid.indexOf(grid.goalX, grid.goalY);
    // Ends once the goal is consistent and no queued key sorts before its own. A queued cell has a
    // finite g or rhs, so while the goal's key is infinite the queue is worked until empty.
    // Entries left over stay for the next replan.
    while (!queue.empty() && (*queue.begin() < keyFor(goal) || rhs[goal] != g[goal])) {
        const std::size_t cell = std::get<2>(*queue.begin());
        queue.erase(queue.begin());
        queued[cell] = false;
        ++trace.summary.pops;
        ++trace.summary.reexpanded;
        if (g[cell] > rhs[cell]) {
            g[cell] = rhs[cell];
            log(StepClose, cell);
            if (cell != goal) {
                ++trace.summary.expanded;
            }
            updateAround(cell);
        } else {
            // Dearer than it was: forgotten, and worked out again from its neighbours.
            g[cell] = kUnknown;
            // updateAround skips the cell itself, so it needs this call, which queues it again if
            // its rhs is finite.
            updateCell(cell);
            updateAround(cell);
        }
    }
}

Trace LifelongPlanner::search() {
    costChanged.clear();
    trace = Trace{};
    trace.settings = settings;
    trace.setup = grid;
    const std::size_t start = grid.indexOf(grid.startX, grid.startY);
    // With g still infinite, this makes the start inconsistent, and updateCell queues it as the
    // first entry.
    rhs[start] = 0.0;
    updateCell(start);
    run();
    summarise();
    return std::move(trace);
}

Trace LifelongPlanner::replan(const std::vector<CellChange>& changes) {
    const std::vector<double> before = g;
    // Everything is painted before any cell is updated, so no rhs comes from a half-changed grid.
    // A cell listed twice keeps its last terrain.
    for (const CellChange& change : changes) {
        grid.at(change.x, change.y) = change.terrain;
    }
    trace = Trace{};
    trace.settings = settings;
    trace.setup = grid;
    trace.summary.replanned = true;
    // Every move whose cost or whose corner changed ends in the cell or a neighbour.
    for (const CellChange& change : changes) {
        const std::size_t cell = grid.indexOf(change.x, change.y);
        updateCell(cell);
        updateAround(cell);
    }
    run();
    summarise();
    costChanged.clear();
    // Only the end result counts: a cell raised to infinity and then given its old g again is not
    // listed.
    for (std::size_t cell = 0; cell < g.size(); ++cell) {
        if (g[cell] != before[cell]) {
            costChanged.push_back(CellPosition{static_cast<std::int32_t>(cell % grid.width),
                                               static_cast<std::int32_t>(cell / grid.width)});
        }
    }
    return std::move(trace);
}

void LifelongPlanner::log(StepKind kind, std::size_t cell, std::int32_t parent, double cost,
                          double key) {
    const auto x = static_cast<std::int32_t>(cell % static_cast<std::size_t>(grid.width));
    const auto y = static_cast<std::int32_t>(cell / static_cast<std::size_t>(grid.width));
    trace.steps.push_back(traceStepOf(kind, x, y, parent < 0 ? -1 : parent % grid.width,
                                      parent < 0 ? -1 : parent / grid.width,
                                      static_cast<float>(cost), static_cast<float>(key)));
}

// The path from the goal along each cell's lookahead parent, once the goal is consistent.
void LifelongPlanner::summarise() {
    TraceSummary& summary = trace.summary;
    const std::size_t goal = grid.indexOf(grid.goalX, grid.goalY);
    summary.reached = g[goal] != kUnknown;
    if (summary.reached) {
        std::size_t at = goal;
        summary.path.push_back(CellPosition{grid.goalX, grid.goalY});
        // The size limit ends the walk even if the parents formed a loop.
        while (lookahead[at] >= 0 && summary.path.size() <= grid.cellCount()) {
            at = static_cast<std::size_t>(lookahead[at]);
            summary.path.push_back(CellPosition{static_cast<std::int32_t>(at) % grid.width,
                                                static_cast<std::int32_t>(at) / grid.width});
        }
    }
    summarisePath(trace);
}

}  // namespace explorer
