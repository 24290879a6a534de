// Two frontiers, each a best-first search with its own open list, over the same cells.
#include "two_frontier_search.h"

#include "binary_heap.h"
#include "grid.h"
#include "heap_entry.h"
#include "move_rules.h"
#include "named_rows.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

namespace explorer {

const TwoFrontierKind kTwoFrontierKinds[kTwoFrontierCount] = {
    {SearchChoice::AStar, "bidi-astar", "bidirectional A* (two frontiers)"},
    {SearchChoice::Dijkstra, "bidi-dijkstra", "bidirectional Dijkstra (two frontiers)"},
    {SearchChoice::Breadth, "bidi-breadth", "bidirectional breadth-first (two frontiers)"},
};

const TwoFrontierKind* twoFrontierKind(SearchChoice choice) {
    for (const TwoFrontierKind& kind : kTwoFrontierKinds) {
        if (kind.oneSided == choice) {
            return &kind;
        }
    }
    return nullptr;
}

bool parseTwoFrontierName(const std::string& name, SearchSettings& settings) {
    const TwoFrontierKind* kind = findNamedRow(kTwoFrontierKinds, name);
    if (kind == nullptr) {
        return false;
    }
    settings.choice = kind->oneSided;
    settings.twoFrontiers = true;
    return true;
}

std::string joinedTwoFrontierNames(const std::string& separator, const std::string& lastSeparator) {
    return joinedRowNames(kTwoFrontierKinds, separator, lastSeparator);
}

bool usesTwoFrontiers(const SearchSettings& settings) {
    return settings.twoFrontiers && twoFrontierKind(settings.choice) != nullptr;
}

namespace {

constexpr std::int32_t kOpenListSize = 1024;
constexpr std::int32_t kNoCell = -1;

// What one frontier keeps: its open list and, per cell, its own cost, link and marks.
struct Frontier {
    Frontier(std::size_t cells, bool fromGoal, std::int32_t toX, std::int32_t toY)
        : openList(kOpenListSize, HeapEntryOrder{}),
          g(cells, 0.0f),
          parent(cells, kNoCell),
          reached(cells, false),
          closed(cells, false),
          backward(fromGoal),
          targetX(toX),
          targetY(toY) {}
    BinaryHeap<HeapEntry, HeapEntryOrder> openList;
    std::vector<float> g;  // from the start, or to the goal for the backward frontier
    std::vector<std::int32_t> parent;
    std::vector<bool> reached;
    std::vector<bool> closed;
    bool backward;
    std::int32_t targetX;  // the cell its distance aims at: the other frontier's root
    std::int32_t targetY;

    float smallestKey() const { return openList.entries[1].key; }
};

class TwoFrontierRun {
public:
    TwoFrontierRun(const GridSetup& terrain, const SearchSettings& chosen, MeetingRule stopping)
        : setup(terrain),
          settings(chosen),
          rule(stopping),
          rules(moveRulesOf(chosen)),
          key(chosen),
          grid(terrain.width, terrain.height),
          forward(terrain.cellCount(), false, terrain.goalX, terrain.goalY),
          backward(terrain.cellCount(), true, terrain.startX, terrain.startY) {
        copyTerrain(setup, grid);
        trace.settings = settings;
        trace.setup = setup;
    }

    Trace run() {
        root(forward, setup.startX, setup.startY);
        root(backward, setup.goalX, setup.goalY);
        while (!finished()) {
            Frontier& side = chooseSide();
            expandNext(side);
        }
        summarise();
        return std::move(trace);
    }

private:
    const GridSetup& setup;
    const SearchSettings& settings;
    MeetingRule rule;
    search::MoveRules rules;
    SettingsKey key;
    Grid grid;
    Frontier forward;
    Frontier backward;
    Trace trace;
    double bestMeeting = std::numeric_limits<double>::infinity();
    std::int32_t meeting = kNoCell;

    void log(const Frontier& side, StepKind kind, std::int32_t x, std::int32_t y,
             std::int32_t parentX = -1, std::int32_t parentY = -1, float g = 0.0f,
             float pushedKey = 0.0f, bool stale = false) {
        TraceStep step = traceStepOf(kind, x, y, parentX, parentY, g, pushedKey, stale);
        step.record.backward = side.backward;
        trace.steps.push_back(step);
    }

    void root(Frontier& side, std::int32_t x, std::int32_t y) {
        const std::size_t cell = setup.indexOf(x, y);
        side.reached[cell] = true;
        side.openList.push(HeapEntry{x, y, 0.0f});
        log(side, StepOpen, x, y);
        noteMeeting(static_cast<std::int32_t>(cell));
    }

    // A cell both frontiers reached offers a route of their two costs.
    void noteMeeting(std::int32_t cell) {
        const auto at = static_cast<std::size_t>(cell);
        if (!forward.reached[at] || !backward.reached[at]) {
            return;
        }
        const double cost =
            static_cast<double>(forward.g[at]) + static_cast<double>(backward.g[at]);
        if (cost < bestMeeting) {
            bestMeeting = cost;
            meeting = cell;
        }
    }

    // With a distance each key counts the whole route, so the larger smallest key bounds every
    // route not yet found; without one the keys are the costs from each end, and their sum does.
    bool finished() const {
        if (forward.openList.count == 0 || backward.openList.count == 0) {
            return true;
        }
        if (meeting == kNoCell) {
            return false;
        }
        if (rule == MeetingRule::FirstTouch) {
            return true;
        }
        const double f = static_cast<double>(forward.smallestKey());
        const double b = static_cast<double>(backward.smallestKey());
        const bool withDistance = searchKind(settings.choice).promise == KeyPromise::WithDistance;
        return bestMeeting <= (withDistance ? std::max(f, b) : f + b);
    }

    // The frontier whose smallest key is smaller goes on; the start's on a tie.
    Frontier& chooseSide() {
        return backward.smallestKey() < forward.smallestKey() ? backward : forward;
    }

    void expandNext(Frontier& side) {
        const HeapEntry entry = side.openList.pop();
        const std::int32_t x = entry.x;
        const std::int32_t y = entry.y;
        const std::size_t cell = setup.indexOf(x, y);
        ++trace.summary.pops;
        if (side.closed[cell]) {
            ++trace.summary.stale;
            log(side, StepClose, x, y, -1, -1, 0.0f, 0.0f, true);
            return;
        }
        log(side, StepClose, x, y);
        side.closed[cell] = true;
        ++trace.summary.expanded;
        const int directions = rules.diagonals == search::DiagonalRule::Never
                                   ? search::kFirstDiagonal
                                   : kDirectionCount;
        for (int d = 0; d < directions; ++d) {
            const std::int32_t nx = x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = y + kNeighbourOffsets[d].dy;
            if (!setup.contains(nx, ny)) {
                continue;
            }
            const std::size_t next = setup.indexOf(nx, ny);
            if (grid.cells[next].walkable != 1 || side.closed[next] ||
                (d >= search::kFirstDiagonal &&
                 !search::diagonalAllowed(grid, x, y, d, rules.diagonals))) {
                continue;
            }
            offer(side, x, y, nx, ny, d);
        }
    }

    // The move from (x, y) to (nx, ny) in direction d. The backward frontier walks the moves
    // the other way round: the route it extends enters (x, y) from (nx, ny), so the weight
    // paid is that of (x, y).
    void offer(Frontier& side, std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
               int d) {
        const std::size_t cell = setup.indexOf(x, y);
        const std::size_t next = setup.indexOf(nx, ny);
        Cell from{};
        from.pathCost = side.g[cell];
        Cell entered{};
        entered.terrainCost = grid.cells[side.backward ? cell : next].terrainCost;
        const double cost = search::costOfMove(rules, from, entered, d);
        const bool firstReach = !side.reached[next];
        if (!firstReach && !(cost < static_cast<double>(side.g[next]))) {
            return;
        }
        side.reached[next] = true;
        side.parent[next] = static_cast<std::int32_t>(cell);
        side.g[next] = static_cast<float>(cost);
        const float pushedKey = key(x, y, side.targetX, side.targetY, d, side.g[next]);
        side.openList.push(HeapEntry{nx, ny, pushedKey});
        if (firstReach) {
            log(side, StepOpen, nx, ny);
        }
        log(side, StepParent, nx, ny, x, y, side.g[next], pushedKey);
        noteMeeting(static_cast<std::int32_t>(next));
    }

    CellPosition positionOf(std::int32_t cell) const {
        return CellPosition{cell % setup.width, cell / setup.width};
    }

    void summarise() {
        TraceSummary& summary = trace.summary;
        summary.reached = meeting != kNoCell;
        if (summary.reached) {
            summary.meeting = positionOf(meeting);
            // From the goal to the meeting cell along the backward links, then on to the
            // start along the forward ones; bounded by the grid, as a chain always is.
            std::vector<CellPosition> toGoal;
            for (std::int32_t at = meeting; at != kNoCell && toGoal.size() <= setup.cellCount();
                 at = backward.parent[static_cast<std::size_t>(at)]) {
                toGoal.push_back(positionOf(at));
            }
            summary.path.assign(toGoal.rbegin(), toGoal.rend());
            for (std::int32_t at = forward.parent[static_cast<std::size_t>(meeting)];
                 at != kNoCell && summary.path.size() <= 2 * setup.cellCount();
                 at = forward.parent[static_cast<std::size_t>(at)]) {
                summary.path.push_back(positionOf(at));
            }
        }
        summarisePath(trace);
    }
};

}  // namespace

Trace buildTwoFrontierTrace(const GridSetup& setup, const SearchSettings& settings,
                            MeetingRule rule) {
    assert(setup.hasStart() && setup.hasGoal());
    assert(twoFrontierKind(settings.choice) != nullptr && "a key with a two-frontier form");
    TwoFrontierRun run(setup, settings, rule);
    return run.run();
}

}  // namespace explorer
