// Theta* over the explorer's grids: an open list ordered by key and then by the order of
// pushes, so every standard library pops the same cells in the same order.
#include "any_angle_search.h"

#include "cell_line.h"
#include "move_rules.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <vector>

namespace explorer {

// The flag counts only together with A*; under another choice it may stay set without effect.
bool usesAnyAngle(const SearchSettings& settings) {
    return settings.anyAngle && settings.choice == SearchChoice::AStar;
}

bool anyAngleFits(const GridSetup& setup, std::string& refusal) {
    return groundWeighsOne(setup, kAnyAngleName, refusal);
}

namespace {

// The bounds test comes first and guards the lookup, so a cell outside the grid counts as a wall.
bool ground(const GridSetup& setup, std::int32_t x, std::int32_t y) {
    return setup.contains(x, y) && setup.at(x, y).walkable == 1;
}

}  // namespace

// Both end cells are checked as well, so a wall at either end blocks the view. From (0,0) to (2,1)
// the walk visits (0,0), (1,0), (1,1) and (2,1) with no corner; from (0,0) to (1,1) it crosses a
// corner, and one of (1,0) and (0,1) must be open.
bool inLineOfSight(const GridSetup& setup, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                   std::int32_t y1) {
    return walkCellLine(x0, y0, x1, y1, [&setup](const CellLineStep& step) {
        // Through a corner, the two cells beside it may not both be walls.
        const bool corner = step.x != step.fromX && step.y != step.fromY;
        if (corner && !ground(setup, step.x, step.fromY) && !ground(setup, step.fromX, step.y)) {
            return false;
        }
        return ground(setup, step.x, step.y);
    });
}

namespace {

// An entry is never changed once queued: a cell that gets cheaper is pushed again, and its older
// entry stays behind to be popped as stale.
struct Entry {
    double key;
    std::uint64_t order;
    std::int32_t x;
    std::int32_t y;
};

// The smallest key on top; of equal keys, the earliest push.
struct Later {
    // A priority_queue keeps its greatest element on top, so this answers whether a comes out
    // after b. With equal keys, order 3 is popped before order 7.
    bool operator()(const Entry& a, const Entry& b) const {
        return a.key != b.key ? a.key > b.key : a.order > b.order;
    }
};

double lengthBetween(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    const double dx = static_cast<double>(x1 - x0);
    const double dy = static_cast<double>(y1 - y0);
    return std::sqrt(dx * dx + dy * dy);
}

// The state of one search. g means something only where reached is set, the terrain is held by
// reference and must outlive the run, and run() gives the trace away, so an object serves once.
class AnyAngleRun {
public:
    AnyAngleRun(const GridSetup& terrain, const SearchSettings& chosen)
        : setup(terrain),
          g(terrain.cellCount(), 0.0),
          parent(terrain.cellCount(), -1),
          reached(terrain.cellCount(), false),
          closed(terrain.cellCount(), false) {
        trace.settings = chosen;
        trace.setup = setup;
    }

    Trace run() {
        const std::size_t start = setup.indexOf(setup.startX, setup.startY);
        reached[start] = true;
        // Being its own parent lets expand treat the start like other cells and gives the walk
        // back in summarise its end.
        parent[start] = static_cast<std::int32_t>(start);
        push(setup.startX, setup.startY, 0.0);
        log(StepOpen, setup.startX, setup.startY);
        while (!openList.empty()) {
            const Entry entry = openList.top();
            openList.pop();
            const std::size_t cell = setup.indexOf(entry.x, entry.y);
            ++trace.summary.pops;
            // The cell was already expanded through another entry and has not been reopened since,
            // so this one is counted and logged but not expanded.
            if (closed[cell]) {
                ++trace.summary.stale;
                log(StepClose, entry.x, entry.y, -1, -1, 0.0f, 0.0f, true);
                continue;
            }
            log(StepClose, entry.x, entry.y);
            closed[cell] = true;
            // The search ends when the goal is popped, not when it is first offered, because a
            // cheaper route to it may still turn up in between.
            if (entry.x == setup.goalX && entry.y == setup.goalY) {
                trace.summary.reached = true;
                break;
            }
            ++trace.summary.expanded;
            expand(entry.x, entry.y);
        }
        summarise();
        // The trace is a member, so without the move it would be copied, steps and all.
        return std::move(trace);
    }

private:
    const GridSetup& setup;
    std::vector<double> g;
    std::vector<std::int32_t> parent;  // the start is its own
    std::vector<bool> reached;
    std::vector<bool> closed;
    std::priority_queue<Entry, std::vector<Entry>, Later> openList;
    std::uint64_t pushes = 0;
    Trace trace;

    double h(std::int32_t x, std::int32_t y) const {
        return lengthBetween(x, y, setup.goalX, setup.goalY);
    }

    void push(std::int32_t x, std::int32_t y, double cost) {
        openList.push(Entry{cost + h(x, y), pushes++, x, y});
    }

    void expand(std::int32_t x, std::int32_t y) {
        const std::size_t cell = setup.indexOf(x, y);
        // Cells are stored as one index, row by row: in a grid 32 wide, 70 is x 6, y 2.
        const std::int32_t from = parent[cell];
        const std::int32_t px = from % setup.width;
        const std::int32_t py = from / setup.width;
        for (int d = 0; d < kDirectionCount; ++d) {
            const std::int32_t nx = x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = y + kNeighbourOffsets[d].dy;
            // For a diagonal neighbour the sight test also refuses to squeeze between two walls;
            // the diagonal rule in the settings is not consulted here.
            if (!ground(setup, nx, ny) || !inLineOfSight(setup, x, y, nx, ny)) {
                continue;
            }
            // The route may skip this cell when the neighbour is in sight of its parent.
            if (inLineOfSight(setup, px, py, nx, ny)) {
                // A straight line is never longer than the detour through this cell. With the
                // parent at (0,0), this cell at (1,0) and the neighbour at (2,1), it costs about
                // 2.236 instead of 1 + 1.414 = 2.414.
                offer(nx, ny, px, py,
                      g[static_cast<std::size_t>(from)] + lengthBetween(px, py, nx, ny));
            } else {
                offer(nx, ny, x, y, g[cell] + lengthBetween(x, y, nx, ny));
            }
        }
    }

    void offer(std::int32_t x, std::int32_t y, std::int32_t px, std::int32_t py, double cost) {
        const std::size_t cell = setup.indexOf(x, y);
        // Only a strictly lower cost gets through, so on a tie the earlier parent stays and
        // nothing is pushed twice for no gain. This also turns away the parent when it is offered
        // to itself.
        if (reached[cell] && !(cost < g[cell])) {
            return;
        }
        // Read before the two flags are overwritten. A cell still waiting in the open list gets
        // only a parent record; a new or reopened one gets an open record first.
        const bool opened = !reached[cell] || closed[cell];
        reached[cell] = true;
        closed[cell] = false;
        g[cell] = cost;
        parent[cell] = static_cast<std::int32_t>(setup.indexOf(px, py));
        push(x, y, cost);
        if (opened) {
            log(StepOpen, x, y);
        }
        // Only the trace's copy is narrowed to float; the search goes on comparing doubles.
        log(StepParent, x, y, px, py, static_cast<float>(cost), static_cast<float>(cost + h(x, y)));
    }

    void log(StepKind kind, std::int32_t x, std::int32_t y, std::int32_t parentX = -1,
             std::int32_t parentY = -1, float cost = 0.0f, float key = 0.0f, bool stale = false) {
        trace.steps.push_back(traceStepOf(kind, x, y, parentX, parentY, cost, key, stale));
    }

    // The turning points from the goal back, their cost the segments' lengths, and the
    // 8-connected cheapest beside it.
    void summarise() {
        TraceSummary& summary = trace.summary;
        const bool reachedGoal = summary.reached;
        summary.reached = false;
        // The settings are put back after the call, so the trace still reports the chosen diagonal
        // rule although both-open was used for the comparison.
        const SearchSettings chosen = trace.settings;
        trace.settings.diagonals = search::DiagonalRule::BothOpen;
        summarisePath(trace);
        trace.settings = chosen;
        summary.reached = reachedGoal;
        if (!reachedGoal) {
            return;
        }
        std::size_t at = setup.indexOf(setup.goalX, setup.goalY);
        summary.path.push_back(CellPosition{setup.goalX, setup.goalY});
        // The size test bounds the walk at one entry more than the grid has cells, even if the
        // links formed a loop.
        while (parent[at] != static_cast<std::int32_t>(at) &&
               summary.path.size() <= setup.cellCount()) {
            at = static_cast<std::size_t>(parent[at]);
            summary.path.push_back(CellPosition{static_cast<std::int32_t>(at) % setup.width,
                                                static_cast<std::int32_t>(at) / setup.width});
        }
        const double length = g[setup.indexOf(setup.goalX, setup.goalY)];
        summary.pathCost = static_cast<float>(length);
        summary.exactPathCost = length;
    }
};

}  // namespace

// Does not check the weights: a caller asks anyAngleFits first, since costs here are pure lengths.
Trace buildAnyAngleTrace(const GridSetup& setup, const SearchSettings& settings) {
    assert(setup.hasStart() && setup.hasGoal());
    AnyAngleRun run(setup, settings);
    return run.run();
}

}  // namespace explorer
