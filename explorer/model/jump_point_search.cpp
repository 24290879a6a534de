// Jump point search over the explorer's grids, with the same heap and tie rule as the engine.
#include "jump_point_search.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "move_rules.h"

#include <cassert>
#include <vector>

namespace explorer {

bool usesJumpPoints(const SearchSettings& settings) {
    return settings.jumpPoints && settings.choice == SearchChoice::AStar;
}

bool jumpPointsFit(const GridSetup& setup, const SearchSettings& settings, std::string& refusal) {
    if (settings.diagonals != search::DiagonalRule::Always &&
        settings.diagonals != search::DiagonalRule::BothOpen) {
        refusal = std::string("jps runs under the diagonal rules always and both-open, not ") +
                  diagonalRuleRow(settings.diagonals).name;
        return false;
    }
    return groundWeighsOne(setup, kJumpPointName, refusal);
}

namespace {

constexpr std::int32_t kOpenListSize = 1024;

struct Direction {
    std::int32_t dx;
    std::int32_t dy;
};

std::int32_t signOf(std::int32_t v) {
    return (v > 0) - (v < 0);
}

class JumpPointRun {
public:
    JumpPointRun(const GridSetup& terrain, const SearchSettings& chosen)
        : setup(terrain),
          settings(chosen),
          openList(kOpenListSize, HeapEntryOrder{}),
          g(terrain.cellCount(), 0.0f),
          parent(terrain.cellCount(), -1),
          reached(terrain.cellCount(), false),
          closed(terrain.cellCount(), false),
          distance(heuristicRow(chosen.heuristic).distance) {
        trace.settings = settings;
        trace.setup = setup;
    }

    Trace run() {
        const std::size_t start = setup.indexOf(setup.startX, setup.startY);
        reached[start] = true;
        openList.push(HeapEntry{setup.startX, setup.startY, 0.0f});
        log(StepOpen, setup.startX, setup.startY);
        while (openList.count != 0) {
            const HeapEntry entry = openList.pop();
            const std::size_t cell = setup.indexOf(entry.x, entry.y);
            ++trace.summary.pops;
            if (closed[cell]) {
                ++trace.summary.stale;
                log(StepClose, entry.x, entry.y, -1, -1, 0.0f, 0.0f, true);
                continue;
            }
            log(StepClose, entry.x, entry.y);
            closedAt = static_cast<std::int32_t>(trace.steps.size()) - 1;
            closed[cell] = true;
            if (entry.x == setup.goalX && entry.y == setup.goalY) {
                trace.summary.reached = true;
                break;
            }
            ++trace.summary.expanded;
            expand(entry.x, entry.y);
        }
        summarise();
        return std::move(trace);
    }

private:
    const GridSetup& setup;
    const SearchSettings& settings;
    BinaryHeap<HeapEntry, HeapEntryOrder> openList;
    std::vector<float> g;
    std::vector<std::int32_t> parent;
    std::vector<bool> reached;
    std::vector<bool> closed;
    DistanceFunction distance;
    Trace trace;
    std::int32_t closedAt = 0;

    bool bothOpen() const { return settings.diagonals == search::DiagonalRule::BothOpen; }

    bool open(std::int32_t x, std::int32_t y) const {
        return setup.contains(x, y) && setup.at(x, y).walkable == 1;
    }

    // A move the rule allows: into open ground, and under both-open past two open cells.
    bool canStep(std::int32_t x, std::int32_t y, Direction d) const {
        if (!open(x + d.dx, y + d.dy)) {
            return false;
        }
        return d.dx == 0 || d.dy == 0 || !bothOpen() || (open(x + d.dx, y) && open(x, y + d.dy));
    }

    // A cell beside a straight run that only a route through (x, y) reaches at its cheapest.
    // Under both-open: the side cell is open and the one behind it is not, so the cell before
    // (x, y) cannot step to it diagonally. Under always: a diagonal step cuts any corner, so
    // only a closed side cell with open ground beyond it forces the step ahead and aside.
    bool forcedBeside(std::int32_t x, std::int32_t y, Direction d, std::int32_t side) const {
        const std::int32_t sx = d.dx == 0 ? x + side : x;
        const std::int32_t sy = d.dx == 0 ? y : y + side;
        if (bothOpen()) {
            return open(sx, sy) && !open(sx - d.dx, sy - d.dy);
        }
        return !open(sx, sy) && open(sx + d.dx, sy + d.dy);
    }

    // Under always, a diagonal run past a closed cell behind it: the ground beyond it is forced.
    bool forcedDiagonal(std::int32_t x, std::int32_t y, Direction d) const {
        if (bothOpen()) {
            return false;
        }
        return (!open(x - d.dx, y) && open(x - d.dx, y + d.dy)) ||
               (!open(x, y - d.dy) && open(x + d.dx, y - d.dy));
    }

    bool hasForced(std::int32_t x, std::int32_t y, Direction d) const {
        if (d.dx != 0 && d.dy != 0) {
            return forcedDiagonal(x, y, d);
        }
        return forcedBeside(x, y, d, -1) || forcedBeside(x, y, d, 1);
    }

    // From (x, y) in direction d until a jump point, the goal, or a wall: the jump point's
    // position, or false. Every cell passed is scanned.
    bool jump(std::int32_t x, std::int32_t y, Direction d, std::int32_t& jx, std::int32_t& jy) {
        while (canStep(x, y, d)) {
            x += d.dx;
            y += d.dy;
            ++trace.summary.scanned;
            trace.scans.push_back(CellMark{closedAt, CellPosition{x, y}});
            if ((x == setup.goalX && y == setup.goalY) || hasForced(x, y, d)) {
                jx = x;
                jy = y;
                return true;
            }
            std::int32_t ignoredX = 0;
            std::int32_t ignoredY = 0;
            // A diagonal run stops where a straight run from it finds a jump point.
            if (d.dx != 0 && d.dy != 0 &&
                (jump(x, y, Direction{d.dx, 0}, ignoredX, ignoredY) ||
                 jump(x, y, Direction{0, d.dy}, ignoredX, ignoredY))) {
                jx = x;
                jy = y;
                return true;
            }
        }
        return false;
    }

    // The directions a cell reached from its parent goes on in: the natural ones and the
    // forced ones; every direction from the start.
    std::vector<Direction> directionsFrom(std::int32_t x, std::int32_t y) const {
        std::vector<Direction> all;
        const std::int32_t from = parent[setup.indexOf(x, y)];
        if (from < 0) {
            for (int d = 0; d < kDirectionCount; ++d) {
                all.push_back(Direction{kNeighbourOffsets[d].dx, kNeighbourOffsets[d].dy});
            }
            return all;
        }
        const Direction d{signOf(x - from % setup.width), signOf(y - from / setup.width)};
        if (d.dx != 0 && d.dy != 0) {
            all.push_back(Direction{0, d.dy});
            all.push_back(Direction{d.dx, 0});
            all.push_back(d);
            if (!bothOpen()) {
                if (!open(x - d.dx, y)) {
                    all.push_back(Direction{-d.dx, d.dy});
                }
                if (!open(x, y - d.dy)) {
                    all.push_back(Direction{d.dx, -d.dy});
                }
            }
            return all;
        }
        all.push_back(d);
        for (const std::int32_t side : {-1, 1}) {
            if (!forcedBeside(x, y, d, side)) {
                continue;
            }
            const Direction aside = d.dx == 0 ? Direction{side, 0} : Direction{0, side};
            if (bothOpen()) {
                all.push_back(aside);
            }
            all.push_back(Direction{d.dx + aside.dx, d.dy + aside.dy});
        }
        return all;
    }

    void expand(std::int32_t x, std::int32_t y) {
        const std::vector<Direction> kept = directionsFrom(x, y);
        // What the cell could step to but the pruning left out, for the picture.
        for (int d = 0; d < kDirectionCount; ++d) {
            const Direction step{kNeighbourOffsets[d].dx, kNeighbourOffsets[d].dy};
            bool isKept = false;
            for (const Direction& k : kept) {
                isKept = isKept || (k.dx == step.dx && k.dy == step.dy);
            }
            if (!isKept && canStep(x, y, step)) {
                ++trace.summary.pruned;
                trace.prunedNeighbours.push_back(
                    CellMark{closedAt, CellPosition{x + step.dx, y + step.dy}});
            }
        }
        for (const Direction& d : kept) {
            std::int32_t jx = 0;
            std::int32_t jy = 0;
            if (jump(x, y, d, jx, jy)) {
                offer(x, y, jx, jy);
            }
        }
    }

    void offer(std::int32_t x, std::int32_t y, std::int32_t jx, std::int32_t jy) {
        const std::size_t next = setup.indexOf(jx, jy);
        if (closed[next]) {
            return;
        }
        const std::int32_t runs = std::max(std::abs(jx - x), std::abs(jy - y));
        const bool diagonal = jx != x && jy != y;
        // Ground weighs 1: a run costs its moves times the step factor.
        const double cost = static_cast<double>(g[setup.indexOf(x, y)]) +
                            static_cast<double>(runs) *
                                static_cast<double>(kStepCosts[diagonal ? kDirectionCount - 1 : 0]);
        const bool firstReach = !reached[next];
        if (!firstReach && !(cost < static_cast<double>(g[next]))) {
            return;
        }
        reached[next] = true;
        parent[next] = static_cast<std::int32_t>(setup.indexOf(x, y));
        g[next] = static_cast<float>(cost);
        const float key = static_cast<float>(static_cast<double>(g[next]) +
                                             distance(jx, jy, setup.goalX, setup.goalY));
        openList.push(HeapEntry{jx, jy, key});
        if (firstReach) {
            log(StepOpen, jx, jy);
        }
        log(StepParent, jx, jy, x, y, g[next], key);
    }

    void log(StepKind kind, std::int32_t x, std::int32_t y, std::int32_t parentX = -1,
             std::int32_t parentY = -1, float cost = 0.0f, float key = 0.0f, bool stale = false) {
        trace.steps.push_back(traceStepOf(kind, x, y, parentX, parentY, cost, key, stale));
    }

    // The path through every cell: each link between jump points walked a cell at a time.
    void summarise() {
        TraceSummary& summary = trace.summary;
        if (summary.reached) {
            std::int32_t at = static_cast<std::int32_t>(setup.indexOf(setup.goalX, setup.goalY));
            summary.path.push_back(CellPosition{setup.goalX, setup.goalY});
            while (parent[static_cast<std::size_t>(at)] >= 0 &&
                   summary.path.size() <= setup.cellCount()) {
                const std::int32_t to = parent[static_cast<std::size_t>(at)];
                std::int32_t x = at % setup.width;
                std::int32_t y = at / setup.width;
                const std::int32_t tx = to % setup.width;
                const std::int32_t ty = to / setup.width;
                while (x != tx || y != ty) {
                    x += signOf(tx - x);
                    y += signOf(ty - y);
                    summary.path.push_back(CellPosition{x, y});
                }
                at = to;
            }
        }
        summarisePath(trace);
    }
};

}  // namespace

Trace buildJumpPointTrace(const GridSetup& setup, const SearchSettings& settings) {
    assert(setup.hasStart() && setup.hasGoal());
    JumpPointRun run(setup, settings);
    return run.run();
}

}  // namespace explorer
