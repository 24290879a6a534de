// Iterative deepening A* with a stack of its own, so a long path needs no deep recursion.
#include "iterative_deepening_search.h"

#include "grid.h"
#include "move_rules.h"

#include <cassert>
#include <limits>
#include <vector>

namespace explorer {

// Runs depth-first searches from the start under a rising cost bound and records them as a Trace.
// buildDeepeningTrace makes one DeepeningRun, whose run() repeats iterate() until the outcome is
// something other than Cut; summarise() then turns the frames left on the stack into the path. The
// frames and onPath describe the same path, so they must change together, and each iteration hands
// the next its bound through nextThreshold. The iterativeDeepening flag counts only while the
// choice is AStar.
bool usesDeepening(const SearchSettings& settings) {
    return settings.iterativeDeepening && settings.choice == SearchChoice::AStar;
}

namespace {

// One cell of the path in progress, holding what a recursive call would keep: g is the cost from
// the start along this path, and nextDirection is where nextMove resumes when the search backs up
// to the cell.
struct Frame {
    std::int32_t x;
    std::int32_t y;
    float g;
    int nextDirection;
};

// Keeps references to the setup and settings, so both must outlive it. run() moves the trace out,
// so an instance serves one run.
class DeepeningRun {
public:
    DeepeningRun(const GridSetup& terrain, const SearchSettings& chosen)
        : setup(terrain),
          settings(chosen),
          rules(moveRulesOf(chosen)),
          grid(terrain.width, terrain.height),
          onPath(terrain.cellCount(), false),
          distance(heuristicRow(chosen.heuristic).distance) {
        copyTerrain(setup, grid);
        trace.settings = settings;
        trace.setup = setup;
    }

    Trace run() {
        float threshold = static_cast<float>(h(setup.startX, setup.startY));
        while (true) {
            const Outcome outcome = iterate(threshold);
            // Recorded before the outcome is tested, so the last iteration is listed too, however
            // it ended.
            trace.iterations.push_back(DeepeningIteration{threshold, visitedNow});
            if (outcome != Outcome::Cut) {
                break;
            }
            // Every value cut was above the old threshold, so the new one is strictly higher. With
            // a threshold of 4 and cuts at 6 and 5, the next is 5.
            threshold = nextThreshold;
        }
        summarise();
        return std::move(trace);
    }

private:
    enum class Outcome { Found, Cut, Exhausted, Limit };

    const GridSetup& setup;
    const SearchSettings& settings;
    search::MoveRules rules;
    Grid grid;
    // True for the cells that have a frame, which keeps a path from crossing itself. Backing up
    // clears the mark, so another path may enter the cell again.
    std::vector<bool> onPath;
    DistanceFunction distance;
    Trace trace;
    std::vector<Frame> frames;
    std::int64_t visitedNow = 0;
    float nextThreshold = 0.0f;

    double h(std::int32_t x, std::int32_t y) const {
        return distance(x, y, setup.goalX, setup.goalY);
    }

    void log(StepKind kind, std::int32_t x, std::int32_t y, std::int32_t parentX = -1,
             std::int32_t parentY = -1, float g = 0.0f, float key = 0.0f) {
        // Counted before the size check, so pops stays right after records are dropped.
        if (kind == StepClose) {
            ++trace.summary.pops;
        }
        if (trace.steps.size() >= kDeepeningRecordsKept) {
            trace.summary.recordsCut = true;
            return;
        }
        trace.steps.push_back(traceStepOf(kind, x, y, parentX, parentY, g, key));
    }

    // Counts a cell entered; false once the limit is passed.
    bool enter() {
        // visited adds up over all iterations, so the limit bounds the whole run, not one
        // threshold. With a limit of 3, the fourth call returns false.
        if (trace.summary.visited >= static_cast<std::int64_t>(settings.idaLimit)) {
            trace.summary.limitReached = true;
            return false;
        }
        ++visitedNow;
        ++trace.summary.visited;
        return true;
    }

    void push(std::int32_t x, std::int32_t y, float g) {
        onPath[setup.indexOf(x, y)] = true;
        frames.push_back(Frame{x, y, g, 0});
    }

    // The next direction from the top frame the moves allow onto a cell off the path, or -1.
    int nextMove(Frame& top) {
        const int directions = rules.diagonals == search::DiagonalRule::Never
                                   ? search::kFirstDiagonal
                                   : kDirectionCount;
        while (top.nextDirection < directions) {
            const int d = top.nextDirection++;
            const std::int32_t nx = top.x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = top.y + kNeighbourOffsets[d].dy;
            if (!setup.contains(nx, ny) || grid.at(nx, ny).walkable != 1 ||
                onPath[setup.indexOf(nx, ny)] ||
                (d >= search::kFirstDiagonal &&
                 !search::diagonalAllowed(grid, top.x, top.y, d, rules.diagonals))) {
                continue;
            }
            return d;
        }
        return -1;
    }

    Outcome iterate(float threshold) {
        visitedNow = 0;
        nextThreshold = std::numeric_limits<float>::infinity();
        // An iteration that ended in Cut has popped each frame and cleared its onPath mark, so no
        // marks are left over here.
        frames.clear();
        if (!enter()) {
            return Outcome::Limit;
        }
        log(StepOpen, setup.startX, setup.startY);
        if (setup.startX == setup.goalX && setup.startY == setup.goalY) {
            push(setup.startX, setup.startY, 0.0f);
            return Outcome::Found;
        }
        push(setup.startX, setup.startY, 0.0f);
        ++trace.summary.expanded;
        while (!frames.empty()) {
            Frame& top = frames.back();
            const int d = nextMove(top);
            if (d < 0) {
                // Every way on is tried: back up.
                log(StepClose, top.x, top.y);
                onPath[setup.indexOf(top.x, top.y)] = false;
                frames.pop_back();
                continue;
            }
            const std::int32_t nx = top.x + kNeighbourOffsets[d].dx;
            const std::int32_t ny = top.y + kNeighbourOffsets[d].dy;
            // Paths of different cost can enter the same cell, so the grid holds terrain only; the
            // cost so far comes from the frame, through a temporary cell.
            Cell from{};
            from.pathCost = top.g;
            const float g = static_cast<float>(search::costOfMove(rules, from, grid.at(nx, ny), d));
            const float f = static_cast<float>(static_cast<double>(g) + h(nx, ny));
            if (!enter()) {
                return Outcome::Limit;
            }
            const std::int32_t px = top.x;
            const std::int32_t py = top.y;
            log(StepOpen, nx, ny);
            log(StepParent, nx, ny, px, py, g, f);
            // A value equal to the threshold goes on. A cut cell gets no frame and no onPath mark,
            // so its close record is written here.
            if (f > threshold) {
                nextThreshold = std::min(nextThreshold, f);
                log(StepClose, nx, ny);
                continue;
            }
            // This may reallocate frames, so top must not be used after it.
            push(nx, ny, g);
            if (nx == setup.goalX && ny == setup.goalY) {
                return Outcome::Found;
            }
            ++trace.summary.expanded;
        }
        // If nothing was cut, a higher threshold would only repeat the same walk, so the search
        // ends.
        return nextThreshold == std::numeric_limits<float>::infinity() ? Outcome::Exhausted
                                                                       : Outcome::Cut;
    }

    void summarise() {
        TraceSummary& summary = trace.summary;
        summary.reached = !summary.limitReached && !frames.empty() &&
                          frames.back().x == setup.goalX && frames.back().y == setup.goalY;
        if (summary.reached) {
            // Read from the top of the stack down, so the path runs from goal to start.
            for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
                summary.path.push_back(CellPosition{it->x, it->y});
            }
        }
        summarisePath(trace);
    }
};

}  // namespace

Trace buildDeepeningTrace(const GridSetup& setup, const SearchSettings& settings) {
    assert(setup.hasStart() && setup.hasGoal());
    DeepeningRun run(setup, settings);
    return run.run();
}

}  // namespace explorer
