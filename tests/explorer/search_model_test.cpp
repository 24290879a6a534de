// Every key, move rule and distance of the explorer against a model of its own, written from
// the rules and not from the product's code: its own heap, neighbour order, step factors, side
// cells and keys. On many random grids the traces agree record by record with the same g and
// key, and the promises hold: Dijkstra finds the cheapest cost, A* with a distance that never
// overestimates too, weighted A* stays within W times it, breadth-first takes the fewest moves,
// and no path step breaks its diagonal rule.
#include "any_angle_search.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "lifelong_planning_search.h"
#include "step_state.h"
#include "trace.h"
#include "two_frontier_search.h"

#include "ascii_setup.h"

#include "random_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using explorer::GridSetup;
using explorer::HeuristicChoice;
using explorer::SearchChoice;
using explorer::SearchSettings;
using search::DiagonalRule;

// The model's arrays are sized by these and a cell's index is x + y * kW, so (5, 2) is 69 and the
// last cell (31, 19) is 639.
constexpr int kW = 32;
constexpr int kH = 20;
constexpr int kCells = kW * kH;

// The neighbour order of the searches: above, right, below, left, then the diagonals from
// above right round to above left.
constexpr int kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
// An index d pairs kDx[d] with kDy[d], and d < 4 is the test for a straight move wherever a step
// factor or a side cell is chosen. Equal keys leave the heap in an order that depends on when they
// went in, so another order of directions would give other records.
constexpr int kDy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
// The decimal 1.414214 as a 32-bit float, as the demos' factor is.
const double kDiagonal = static_cast<double>(1.414214f);

// The key is the one held at the push. A cell reached more cheaply is pushed a second time, and
// its older entry stays in the heap with the older key until it is popped.
struct ModelEntry {
    int x;
    int y;
    float key;
};

// The one-based heap: a rise only past strictly greater keys, a fall into the smaller child
// (the left one on a tie) only while strictly greater, over the slots before the last.
class ModelHeap {
public:
    // Slot 0 is a placeholder that holds no entry, so a size of 1 means there is nothing to pop.
    bool empty() const { return slots.size() == 1; }
    // The new entry is not swapped upward: parents move down into a hole and the entry is written
    // once, where the hole stops. With keys 5 and 7 in slots 1 and 2, a push of 4 starts at slot
    // 3, moves the 5 down from slot 1 and lands at the top.
    void push(ModelEntry entry) {
        slots.push_back(entry);
        std::size_t i = slots.size() - 1;
        // Strictly less keeps a new entry below a parent of equal key, so among ties the older one
        // on that branch stays ahead. The record by record comparison depends on this.
        while (i > 1 && entry.key < slots[i / 2].key) {
            slots[i] = slots[i / 2];
            i /= 2;
        }
        slots[i] = entry;
    }
    // The heap must hold an entry, as slots[1] is read without a test. Keys 1, 3, 2, 4 show the
    // fall: 4 leaves the end, the smaller child 2 rises to slot 1, slot 3 has no child left, and 4
    // settles there, which leaves 2, 3, 4.
    ModelEntry pop() {
        const ModelEntry top = slots[1];
        const std::size_t count = slots.size() - 1;
        const ModelEntry moving = slots[count];
        std::size_t i = 1;
        std::size_t j = 2;
        // The slot at count still holds the entry being moved, so it must not be compared as a
        // child. That is why both bounds here are strict.
        while (j < count) {
            if (j + 1 < count && slots[j].key > slots[j + 1].key) {
                ++j;
            }
            // An equal child stops the fall as well, so the moved entry may rest above an entry
            // with the same key.
            if (!(moving.key > slots[j].key)) {
                break;
            }
            slots[i] = slots[j];
            i = j;
            j = 2 * i;
        }
        // With a single entry i is still 1 and count is 1: the slot is written with its own value
        // and then dropped, so that case needs no branch.
        slots[i] = moving;
        slots.pop_back();
        return top;
    }

private:
    // The vector starts with the placeholder in slot 0, which lets the parent be i / 2 and the
    // children 2 * i and 2 * i + 1.
    std::vector<ModelEntry> slots = std::vector<ModelEntry>(1);
};

// From (2, 3) to (27, 16) the differences are 25 and 13: euclidean gives about 28.18, octile 12 +
// 13 * 1.414214 or about 30.38, chebyshev 25 and manhattan 38. The result stays in double, and
// rounding to float is left to the key.
double modelDistance(HeuristicChoice heuristic, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x1 - x2);
    const int dy = std::abs(y1 - y2);
    switch (heuristic) {
        case HeuristicChoice::Euclidean:
            return std::sqrt(static_cast<double>(dx * dx) + static_cast<double>(dy * dy));
        case HeuristicChoice::Octile:
            return static_cast<double>(std::max(dx, dy) - std::min(dx, dy)) +
                   static_cast<double>(std::min(dx, dy)) * kDiagonal;
        case HeuristicChoice::Chebyshev:
            return static_cast<double>(std::max(dx, dy));
        case HeuristicChoice::Manhattan:
            return static_cast<double>(dx + dy);
        default:
            return 0.0;
    }
}

// The sign is -1 for a step that comes closer on this axis and 1 for one that goes away. A step of
// 0 gives 0, while a step of one cell always changes the distance: from 2 toward 27 it falls from
// 25 to 24, so the sign is -1.
float axisSign(int from, int step, int goal) {
    const int before = std::abs(goal - from);
    const int after = std::abs(goal - from - step);
    return before > after ? -1.0f : before < after ? 1.0f : 0.0f;
}

// Here (x, y) is the cell being left and d the move out of it, while the distance is measured from
// the neighbour the move enters. The sums are made in double and rounded to float once, because
// the traces are compared for exact equality and a second rounding could change the last bit.
float modelKey(const SearchSettings& s, int x, int y, int gx, int gy, int d, float g) {
    const int nx = x + kDx[d];
    const int ny = y + kDy[d];
    const double h = modelDistance(s.heuristic, nx, ny, gx, gy);
    switch (s.choice) {
        case SearchChoice::DirectionSign:
            // The sum runs from -2, closer on both axes, to 2, away on both. It reads neither g
            // nor the distance.
            return axisSign(x, kDx[d], gx) + axisSign(y, kDy[d], gy);
        case SearchChoice::Distance:
            return static_cast<float>(h);
        case SearchChoice::AStar:
            return static_cast<float>(static_cast<double>(g) + h);
        case SearchChoice::Weighted:
            return static_cast<float>(static_cast<double>(g) + static_cast<double>(s.weight) * h);
        default:
            return g;  // Dijkstra, and breadth-first whose g counts moves
    }
}

// The bounds come first so that the grid is not read outside its cells. Callers rely on this and
// pass neighbours of border cells unchecked.
bool passable(const GridSetup& setup, int x, int y) {
    return x >= 0 && y >= 0 && x < kW && y < kH && setup.at(x, y).walkable == 1;
}

// Whether the rule lets a move go from (x, y) to the neighbour in direction d, which is inside
// the grid and passable.
bool ruleAllows(DiagonalRule rule, const GridSetup& setup, int x, int y, int d) {
    // A straight move passes no corner, so no rule restricts it.
    if (d < 4) {
        return true;
    }
    // These are the two cells that share a side with both ends of the diagonal. From (4, 4) to (5,
    // 3) they are (5, 4) and (4, 3). As both ends lie in the grid, so do these two, and a false
    // here means a wall.
    const bool first = passable(setup, x + kDx[d], y);
    const bool second = passable(setup, x, y + kDy[d]);
    switch (rule) {
        case DiagonalRule::Always:
            return true;
        case DiagonalRule::OneOpen:
            return first || second;
        case DiagonalRule::BothOpen:
            return first && second;
        default:
            return false;
    }
}

// The parent, g and key carry meaning for StepParent records. Open and close records hold -1 and 0
// in those fields, and the comparison passes over them.
struct ModelRecord {
    StepKind kind;
    int x;
    int y;
    int px;
    int py;
    float g;
    float key;
};

// A parent of -1 marks a cell not yet reached, and the start keeps it too. A closedAt entry starts
// at 0, which is also a valid record index, so it may be read only for a closed cell.
struct ModelRun {
    std::vector<ModelRecord> records;
    std::array<float, kCells> g{};
    std::array<int, kCells> parent{};
    std::array<bool, kCells> closed{};
    // The weights of each cell's route added up in double, and the record that closed it.
    std::array<double, kCells> routeCost{};
    std::array<int, kCells> closedAt{};
};

// An improved cell is pushed again instead of having its key lowered, and its outdated entries are
// dropped when they surface. A closed cell is not opened again even if a cheaper route turns up,
// so keys that ignore the cost can end on a dear path.
ModelRun modelSearch(const GridSetup& setup, const SearchSettings& s, int goalX, int goalY) {
    ModelRun run;
    run.parent.fill(-1);
    const bool countMoves = s.choice == SearchChoice::Breadth;
    ModelHeap heap;
    // The key of the start has no effect, as it is the heap's one entry when it is popped.
    heap.push({setup.startX, setup.startY, 0.0f});
    run.records.push_back({StepOpen, setup.startX, setup.startY, -1, -1, 0.0f, 0.0f});
    while (!heap.empty()) {
        const ModelEntry e = heap.pop();
        // The close is recorded before the test for an outdated entry, so a cell pushed twice can
        // show two closes in the records. Moving this line below the test would make the trace
        // lengths differ.
        run.records.push_back({StepClose, e.x, e.y, -1, -1, 0.0f, 0.0f});
        const int at = e.x + e.y * kW;
        if (run.closed[static_cast<std::size_t>(at)]) {
            continue;
        }
        run.closed[static_cast<std::size_t>(at)] = true;
        run.closedAt[static_cast<std::size_t>(at)] = static_cast<int>(run.records.size()) - 1;
        // The goal ends the search when it is popped and not when it is first reached, since a
        // cheaper route to it may still be waiting in the heap. If the heap runs empty first, the
        // goal stays unclosed.
        if (e.x == goalX && e.y == goalY) {
            break;
        }
        for (int d = 0; d < 8; ++d) {
            const int nx = e.x + kDx[d];
            const int ny = e.y + kDy[d];
            const auto n = static_cast<std::size_t>(nx + ny * kW);
            // The test for passable has to come first: for a neighbour at x = -1, y = 0 the index
            // n has wrapped to a huge value, and closed[n] would be read far outside the array.
            if (!passable(setup, nx, ny) || run.closed[n] ||
                !ruleAllows(s.diagonals, setup, e.x, e.y, d)) {
                continue;
            }
            // Breadth-first charges 1 for each move whatever the ground. Otherwise the weight of
            // the cell entered is multiplied by the step factor, so a diagonal into weight 3 costs
            // about 4.243.
            const double step = countMoves ? 1.0
                                           : static_cast<double>(setup.at(nx, ny).weight) *
                                                 (d < 4 ? 1.0 : kDiagonal);
            const double cost = step + static_cast<double>(run.g[static_cast<std::size_t>(at)]);
            // The start also has parent -1, but it is closed by the first pop, before a neighbour
            // can look at it, so it is not mistaken for a new cell.
            const bool first = run.parent[n] == -1;
            // On an equal cost the first parent stays. The new cost is still in double while the
            // stored g has been rounded to float, and the comparison has to be made in just this
            // form for the same parents to come out.
            if (!first && !(cost < static_cast<double>(run.g[n]))) {
                continue;
            }
            run.parent[n] = at;
            run.g[n] = static_cast<float>(cost);
            // This sum uses the real weights even when g counts moves, so the dearness of a
            // breadth-first route can be judged too. It is not rounded to float on the way.
            run.routeCost[n] =
                run.routeCost[static_cast<std::size_t>(at)] +
                static_cast<double>(setup.at(nx, ny).weight) * (d < 4 ? 1.0 : kDiagonal);
            // The key is built from the g just stored, after its rounding to float, so g must be
            // written first.
            const float key = modelKey(s, e.x, e.y, goalX, goalY, d, run.g[n]);
            heap.push({nx, ny, key});
            // An open record marks the first time a cell is reached. A later improvement adds
            // another heap entry and a parent record without a second open.
            if (first) {
                run.records.push_back({StepOpen, nx, ny, -1, -1, 0.0f, 0.0f});
            }
            run.records.push_back({StepParent, nx, ny, e.x, e.y, run.g[n], key});
        }
    }
    return run;
}

// Calls move(d, n, weight) for each move from the cell at the rule allows: its direction, the
// neighbour's index and the weight entered.
template <typename Move>
void forEachMove(const GridSetup& setup, DiagonalRule rule, int at, Move move) {
    // The index is split back into its column and row: 69 gives x = 5 and y = 2, the reverse of x
    // + y * kW.
    const int x = at % kW;
    const int y = at / kW;
    for (int d = 0; d < 8; ++d) {
        const int nx = x + kDx[d];
        const int ny = y + kDy[d];
        // Passable is tested before the rule, which takes for granted that the neighbour is inside
        // the grid and open. The direction is handed on so that the caller can choose the step
        // factor.
        if (passable(setup, nx, ny) && ruleAllows(rule, setup, x, y, d)) {
            move(d, static_cast<std::size_t>(nx + ny * kW), setup.at(nx, ny).weight);
        }
    }
}

// The exact cheapest cost from the start to every cell, in double, by a queue of its own.
std::array<double, kCells> modelCheapest(const GridSetup& setup, DiagonalRule rule) {
    std::array<double, kCells> best;
    // Infinity stands for a cell that cannot be reached. The callers test with isfinite, so the
    // same array answers both whether there is a route and what it costs.
    best.fill(INFINITY);
    using Item = std::pair<double, int>;
    // With std::greater the smallest pair is on top, so cells come out by rising cost and, on
    // equal costs, by rising index.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    const int start = setup.startX + setup.startY * kW;
    best[static_cast<std::size_t>(start)] = 0.0;
    queue.push({0.0, start});
    while (!queue.empty()) {
        const auto [cost, at] = queue.top();
        queue.pop();
        // A cell may be queued several times as its cost falls. An entry dearer than the best now
        // known is left over from an earlier route.
        if (cost > best[static_cast<std::size_t>(at)]) {
            continue;
        }
        // There is no stop at the goal: the check for the first costly close needs the cheapest
        // cost of other cells on the path as well.
        forEachMove(setup, rule, at, [&](int d, std::size_t n, float weight) {
            const double next = cost + static_cast<double>(weight) * (d < 4 ? 1.0 : kDiagonal);
            if (next < best[n]) {
                best[n] = next;
                queue.push({next, static_cast<int>(n)});
            }
        });
    }
    return best;
}

// The fewest moves from the start to the goal under the rule, or -1.
int modelFewestMoves(const GridSetup& setup, DiagonalRule rule) {
    std::array<int, kCells> moves;
    // The -1 serves both as the answer for no route and as the mark of a cell not yet seen.
    moves.fill(-1);
    std::queue<int> queue;
    const int start = setup.startX + setup.startY * kW;
    moves[static_cast<std::size_t>(start)] = 0;
    queue.push(start);
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop();
        forEachMove(setup, rule, at, [&](int /*d*/, std::size_t n, float /*weight*/) {
            // The count is set when a cell is queued and not when it is taken out, so each cell
            // enters the queue once. Cells leave in order of their count, which makes the first
            // count the smallest.
            if (moves[n] < 0) {
                moves[n] = moves[static_cast<std::size_t>(at)] + 1;
                queue.push(static_cast<int>(n));
            }
        });
    }
    return moves[static_cast<std::size_t>(setup.goalX + setup.goalY * kW)];
}

// The weight of the start is not charged, as it is not entered. For S9G the path holds G, the 9
// and S in that order, so the sum is 1 + 9 = 10. An empty path or a single cell costs 0.
double exactCostOf(const GridSetup& setup, const std::vector<explorer::CellPosition>& path) {
    double cost = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Both coordinates changing is taken as one diagonal move, which holds for paths listed
        // cell by cell.
        const bool diagonal = path[i].x != path[i - 1].x && path[i].y != path[i - 1].y;
        // The path runs from the goal back: the weight is that of the cell entered.
        cost += static_cast<double>(setup.at(path[i - 1].x, path[i - 1].y).weight) *
                (diagonal ? kDiagonal : 1.0);
    }
    return cost;
}

// Three of these allow some diagonal moves and Never allows none, which is the split that decides
// whether manhattan can overestimate.
constexpr DiagonalRule kRules[] = {DiagonalRule::Always, DiagonalRule::OneOpen,
                                   DiagonalRule::BothOpen, DiagonalRule::Never};
constexpr HeuristicChoice kDistances[] = {HeuristicChoice::Euclidean, HeuristicChoice::Octile,
                                          HeuristicChoice::Chebyshev, HeuristicChoice::Manhattan,
                                          HeuristicChoice::Zero};
constexpr SearchChoice kKeys[] = {SearchChoice::DirectionSign, SearchChoice::Distance,
                                  SearchChoice::AStar,         SearchChoice::Dijkstra,
                                  SearchChoice::Breadth,       SearchChoice::Weighted};
// The weight 1 makes the weighted key the same as the key of A*, so the bound of W times the
// cheapest then asks for the cheapest path itself.
constexpr float kWeights[] = {1.0f, 1.5f, 2.0f, 3.5f, 10.0f};

// Whether h can count more than the cheapest cost still to go: manhattan counts a diagonal
// move as two.
bool overestimates(HeuristicChoice heuristic, DiagonalRule rule) {
    // One diagonal move on ground of weight 1 costs about 1.414 where manhattan counts 2. With
    // diagonals forbidden the same two cells are 2 apart in moves as well, so the count no longer
    // exceeds the cost.
    return heuristic == HeuristicChoice::Manhattan && rule != DiagonalRule::Never;
}

// The enums appear as their numeric values, and a round of -1 stands for the fixed grid of open
// ground.
std::string describe(const SearchSettings& s, int round) {
    return "round " + std::to_string(round) + " key " + std::to_string(static_cast<int>(s.choice)) +
           " rule " + std::to_string(static_cast<int>(s.diagonals)) + " h " +
           std::to_string(static_cast<int>(s.heuristic)) + " W " + std::to_string(s.weight);
}

// Equal in the exact costs, up to the float roundings the searches' own costs went through.
bool sameCost(double a, double b) {
    // The slack grows with b, the reference cost: 0.0004 at a cost of 40, and 1e-5 for costs up to
    // 1, including 0 when the start is the goal. Two infinite costs would compare as different,
    // because their difference is not a number, so the callers deal with unreachable goals first.
    return std::fabs(a - b) <= 1e-5 * std::max(1.0, b);
}

void expectSameTrace(const explorer::Trace& trace, const ModelRun& model,
                     const std::string& where) {
    // The lengths are asserted before the loop, since it indexes both lists by the model's count.
    // A failed assertion leaves this helper but not the test that called it, which is why the
    // tests ask for HasFatalFailure.
    ASSERT_EQ(trace.steps.size(), model.records.size()) << where;
    for (std::size_t i = 0; i < model.records.size(); ++i) {
        const ModelRecord& want = model.records[i];
        const explorer::TraceStep& got = trace.steps[i];
        ASSERT_EQ(got.record.kind, want.kind) << where << " record " << i;
        ASSERT_EQ(got.record.x, want.x) << where << " record " << i;
        ASSERT_EQ(got.record.y, want.y) << where << " record " << i;
        if (want.kind == StepParent) {
            ASSERT_EQ(got.record.parentX, want.px) << where << " record " << i;
            ASSERT_EQ(got.record.parentY, want.py) << where << " record " << i;
            // The floats must be equal to the last bit, with no tolerance, so a different order of
            // rounding in either search shows up here.
            ASSERT_EQ(got.g, want.g) << where << " record " << i;
            ASSERT_EQ(got.key, want.key) << where << " record " << i;
        }
    }
}

// The cheapest costs and fewest moves have to come from the same grid and the same diagonal rule
// as the trace. The fewest moves are read for breadth-first alone, so a value for the other keys
// is of no consequence.
void expectPromisesHold(const GridSetup& setup, const explorer::Trace& trace,
                        const std::array<double, kCells>& cheapest, int fewestMoves,
                        const std::string& where) {
    const SearchSettings& s = trace.settings;
    const explorer::TraceSummary& summary = trace.summary;
    const double optimum = cheapest[static_cast<std::size_t>(setup.goalX + setup.goalY * kW)];
    ASSERT_EQ(summary.optimalKnown, std::isfinite(optimum)) << where;
    ASSERT_EQ(summary.reached, std::isfinite(optimum)) << where;
    // Without a route there is no path to judge. What remains is that no close may be named as the
    // one that went wrong.
    if (!summary.reached) {
        EXPECT_EQ(summary.firstCostlyClose, -1) << where;
        return;
    }
    EXPECT_TRUE(sameCost(summary.exactOptimalCost, optimum)) << where;
    // The path's cost is added up again from the grid, so the summary's figure must belong to the
    // path that it lists.
    EXPECT_TRUE(sameCost(exactCostOf(setup, summary.path), summary.exactPathCost)) << where;
    EXPECT_TRUE(sameCost(exactCostOf(setup, summary.cheapestPath), optimum)) << where;
    // Every step of both paths is a move the rule allows.
    for (const std::vector<explorer::CellPosition>* path : {&summary.path, &summary.cheapestPath}) {
        for (std::size_t i = 1; i < path->size(); ++i) {
            const explorer::CellPosition from = (*path)[i];
            // Paths run from the goal back to the start, so the move was made from entry i to
            // entry i - 1. Swapping them would test the move in the opposite direction.
            const explorer::CellPosition to = (*path)[i - 1];
            int d = 0;
            // The move is looked up in the direction table. If d reaches 8, the two cells are not
            // neighbours or are the same cell, and the assertion below has to stop before
            // ruleAllows reads the table at 8.
            while (d < 8 && !(from.x + kDx[d] == to.x && from.y + kDy[d] == to.y)) {
                ++d;
            }
            ASSERT_LT(d, 8) << where << " a path step that is no move";
            EXPECT_TRUE(ruleAllows(s.diagonals, setup, from.x, from.y, d))
                << where << " a path step breaks the diagonal rule";
        }
    }
    const bool admissible = !overestimates(s.heuristic, s.diagonals);
    switch (s.choice) {
        case SearchChoice::Dijkstra:
            // The two float costs must match exactly here. The line after it compares the exact
            // costs within the tolerance.
            EXPECT_EQ(summary.pathCost, summary.optimalCost) << where;
            EXPECT_TRUE(sameCost(summary.exactPathCost, optimum)) << where;
            break;
        case SearchChoice::AStar:
            // With a distance that can overestimate, A* may end on a dearer path, so no claim is
            // made about its cost. The checks on steps and sums above still apply.
            if (admissible) {
                EXPECT_TRUE(sameCost(summary.exactPathCost, optimum)) << where;
            }
            break;
        case SearchChoice::Weighted:
            if (admissible) {
                // For W = 1.5 and a cheapest cost of 20 the bound is 30 plus 0.0003 for rounding.
                // The added 1e-9 leaves some slack when the cheapest cost is 0.
                EXPECT_LE(summary.exactPathCost,
                          static_cast<double>(s.weight) * optimum * (1 + 1e-5) + 1e-9)
                    << where;
            }
            break;
        case SearchChoice::Breadth:
            // A path of n cells has n - 1 moves, and a start that is also the goal gives one cell
            // and 0 moves.
            EXPECT_EQ(static_cast<int>(summary.path.size()) - 1, fewestMoves) << where;
            break;
        // The direction sign and the bare distance leave out the cost so far, so nothing is
        // promised about what their paths cost.
        default:
            break;
    }
    // A path above the cheapest names where it went wrong; the cheapest one names nothing.
    const bool costly = summary.exactPathCost > summary.exactOptimalCost + 1e-7;
    // The check works both ways: a dear path without a named close fails, and so does a cheapest
    // path that names one.
    EXPECT_EQ(summary.firstCostlyClose >= 0, costly) << where;
    if (summary.firstCostlyClose >= 0) {
        const StepRecord& r =
            trace.steps[static_cast<std::size_t>(summary.firstCostlyClose)].record;
        EXPECT_EQ(r.kind, StepClose) << where;
        // The record must be about a cell on the final path. A dear detour elsewhere in the search
        // did not make this path costly.
        EXPECT_NE(
            std::find(summary.path.begin(), summary.path.end(), explorer::CellPosition{r.x, r.y}),
            summary.path.end())
            << where << " the costly close is not of a path cell";
    }
}

// The first close of a path cell at a route dearer than the cell's cheapest, by the model's own
// exact costs; -1 when there is none.
int modelFirstCostlyClose(const ModelRun& run, const explorer::TraceSummary& summary,
                          const std::array<double, kCells>& cheapest) {
    // The path is listed from the goal while closes happen from the start outward, so the first
    // match in path order need not be the earliest. The smallest record index is kept instead.
    int first = -1;
    for (const explorer::CellPosition& at : summary.path) {
        const auto cell = static_cast<std::size_t>(at.x + at.y * kW);
        // The slack of 1e-7 is the same one that decides whether a path counts as costly, so the
        // two checks draw the line alike.
        if (run.routeCost[cell] > cheapest[cell] + 1e-7 &&
            (first < 0 || run.closedAt[cell] < first)) {
            first = run.closedAt[cell];
        }
    }
    return first;
}

TEST(SearchModel, EveryKeyRuleAndDistanceGivesTheModelsTraceAndKeepsItsPromise) {
    // The fixed seed gives the same sequence of draws on each run, so a failure can be found again
    // by the round in its message. An added or removed draw shifts the grids that follow.
    std::mt19937 random(20261222);
    for (int round = 0; round < 12; ++round) {
        const GridSetup setup =
            test_support::randomSetup(random, static_cast<int>(random() % 35), 1 + round % 9);
        for (DiagonalRule rule : kRules) {
            // These depend on the grid and the rule but on neither key nor distance, so one
            // computation serves all the searches of the inner loops.
            const std::array<double, kCells> cheapest = modelCheapest(setup, rule);
            const int fewestMoves = modelFewestMoves(setup, rule);
            for (HeuristicChoice heuristic : kDistances) {
                for (SearchChoice key : kKeys) {
                    // The keys that read no distance run once a rule, with a distance that
                    // changes from round to round.
                    const bool readsDistance = key == SearchChoice::Distance ||
                                               key == SearchChoice::AStar ||
                                               key == SearchChoice::Weighted;
                    if (!readsDistance && static_cast<int>(heuristic) != round % 5) {
                        continue;
                    }
                    SearchSettings s;
                    s.choice = key;
                    s.diagonals = rule;
                    s.heuristic = heuristic;
                    // The weight moves on with the round and with the distance: in round 3 an enum
                    // value of 4 gives (3 + 4) % 5 = 2, which is the weight 2.0.
                    s.weight = kWeights[(round + static_cast<int>(heuristic)) % 5];
                    const std::string where = describe(s, round);
                    const explorer::Trace trace = explorer::buildTrace(setup, s);
                    const ModelRun model = modelSearch(setup, s, setup.goalX, setup.goalY);
                    // A mismatch found in here does not keep the next two checks from running, so
                    // one failing case can report several messages before the test ends.
                    expectSameTrace(trace, model, where);
                    expectPromisesHold(setup, trace, cheapest, fewestMoves, where);
                    // The record index found from the model's run can be compared with the
                    // product's because the two traces are expected to agree record for record.
                    EXPECT_EQ(trace.summary.firstCostlyClose,
                              modelFirstCostlyClose(model, trace.summary, cheapest))
                        << where;
                    if (HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
}

// Open ground so that diagonals matter: the rules give different moves, manhattan with
// diagonals overestimates, and each search still matches the model.
TEST(SearchModel, OnOpenGroundTheRulesChangeTheMovesAndTheModelStillAgrees) {
    GridSetup setup;
    setup.startX = 2;
    setup.startY = 3;
    setup.goalX = 27;
    setup.goalY = 16;
    // Column 12 is walled on rows 5 to 14 and column 13 on rows 6 to 15. This staggered pair
    // stands across the direct line from (2, 3) to (27, 16), with open ground above and below it.
    for (int y = 5; y < 15; ++y) {
        setup.at(12, y) = explorer::CellTerrain{0, 10.0f};
        setup.at(13, y + 1) = explorer::CellTerrain{0, 10.0f};
    }
    for (DiagonalRule rule : kRules) {
        for (SearchChoice key : kKeys) {
            SearchSettings s;
            s.choice = key;
            s.diagonals = rule;
            // Under three of the four rules this distance overestimates, so the cost promise of A*
            // and of weighted A* is then passed over, while their traces must still match.
            s.heuristic = HeuristicChoice::Manhattan;
            const std::string where = describe(s, -1);
            const explorer::Trace trace = explorer::buildTrace(setup, s);
            expectSameTrace(trace, modelSearch(setup, s, setup.goalX, setup.goalY), where);
            expectPromisesHold(setup, trace, modelCheapest(setup, rule),
                               modelFewestMoves(setup, rule), where);
        }
    }
}

// Whether a search's path is what its key promises by the model's own costs: the cheapest, or
// the fewest moves for breadth-first, and found whenever the goal can be reached at all.
bool keepsItsPromise(const GridSetup& setup, const explorer::Trace& trace,
                     const std::array<double, kCells>& cheapest, int fewestMoves) {
    const double optimum = cheapest[static_cast<std::size_t>(setup.goalX + setup.goalY * kW)];
    const explorer::TraceSummary& summary = trace.summary;
    // Both mistakes are caught: missing a goal that has a route, and claiming one that has none.
    if (summary.reached != std::isfinite(optimum)) {
        return false;
    }
    if (!summary.reached) {
        return true;
    }
    if (trace.settings.choice == SearchChoice::Breadth) {
        // A breadth-first path may be dear in weights and still keep its promise, so its moves are
        // counted and its cost is not looked at. Callers with other keys pass -1 for the fewest
        // moves.
        return static_cast<int>(summary.path.size()) - 1 == fewestMoves;
    }
    // The cost is taken from the listed path, not from the summary, so a wrong figure there cannot
    // hide a dear path.
    return sameCost(exactCostOf(setup, summary.path), optimum);
}

// The two-frontier keys with the distances that never overestimate under the rule.
std::vector<SearchSettings> twoFrontierSettings(DiagonalRule rule) {
    std::vector<SearchSettings> all;
    for (const explorer::TwoFrontierKind& kind : explorer::kTwoFrontierKinds) {
        for (HeuristicChoice heuristic : kDistances) {
            // The A* kind gets four distances under the rules with diagonals, where manhattan is
            // left out, and all five under Never. The other kinds do not read a distance, so Zero
            // alone avoids running the same search again.
            if (overestimates(heuristic, rule) ||
                (kind.oneSided != SearchChoice::AStar && heuristic != HeuristicChoice::Zero)) {
                continue;
            }
            SearchSettings s;
            s.choice = kind.oneSided;
            s.twoFrontiers = true;
            s.diagonals = rule;
            s.heuristic = heuristic;
            all.push_back(s);
        }
    }
    return all;
}

TEST(SearchModel, TwoFrontiersFindWhatTheirOneSidedFormsPromiseUnderEveryRule) {
    std::mt19937 random(20270104);
    for (int round = 0; round < 16; ++round) {
        const GridSetup setup =
            test_support::randomSetup(random, static_cast<int>(random() % 40), 1 + round % 9);
        for (DiagonalRule rule : kRules) {
            const std::array<double, kCells> cheapest = modelCheapest(setup, rule);
            const int fewestMoves = modelFewestMoves(setup, rule);
            // The model has no two-frontier search, so no records are compared here. The result is
            // held against the cheapest cost and the fewest moves.
            for (const SearchSettings& s : twoFrontierSettings(rule)) {
                const std::string where = describe(s, round) + " two frontiers";
                const explorer::Trace trace = explorer::buildTrace(setup, s);
                EXPECT_TRUE(keepsItsPromise(setup, trace, cheapest, fewestMoves)) << where;
                expectPromisesHold(setup, trace, cheapest, fewestMoves, where);
                const explorer::TraceSummary& summary = trace.summary;
                if (summary.reached) {
                    // The path is joined from two halves, so both ends are checked: the goal in
                    // front, the start at the back.
                    EXPECT_EQ(summary.path.front(),
                              (explorer::CellPosition{setup.goalX, setup.goalY}))
                        << where;
                    EXPECT_EQ(summary.path.back(),
                              (explorer::CellPosition{setup.startX, setup.startY}))
                        << where;
                    // The meeting cell joins the two halves, so a path without it would not be the
                    // one the frontiers agreed on.
                    EXPECT_NE(std::find(summary.path.begin(), summary.path.end(), summary.meeting),
                              summary.path.end())
                        << where << " the meeting cell is on the path";
                }
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// A short heavy route and a long light one: the frontiers first touch on the heavy one.
const std::vector<std::string> kHeavyShortCut = {"S9G", "..."};

TEST(SearchModel, TwoFrontiersThatStopAtTheFirstTouchAreCaught) {
    SearchSettings s;
    // Dijkstra's key has no distance to steer it, so what differs between the two traces below is
    // the rule for stopping.
    s.choice = SearchChoice::Dijkstra;
    s.twoFrontiers = true;
    s.diagonals = DiagonalRule::Never;
    const GridSetup fixture = makeAsciiSetup(kHeavyShortCut);
    const std::array<double, kCells> fixtureCheapest = modelCheapest(fixture, s.diagonals);
    // Index 2 is the cell (2, 0), the goal. Down, right, right and up are four straight moves into
    // weight 1, so 4, against 9 + 1 = 10 through the heavy cell.
    EXPECT_EQ(fixtureCheapest[2], 4.0) << "round below the heavy cell";
    const explorer::Trace bounded = explorer::buildTwoFrontierTrace(fixture, s);
    // This trace uses the stopping rule that is wrong on purpose. The test shows that the checks
    // notice it, which is why a failure is demanded of it further down.
    const explorer::Trace touched =
        explorer::buildTwoFrontierTrace(fixture, s, explorer::MeetingRule::FirstTouch);
    EXPECT_TRUE(keepsItsPromise(fixture, bounded, fixtureCheapest, -1));
    EXPECT_FALSE(keepsItsPromise(fixture, touched, fixtureCheapest, -1))
        << "the first touch is on the heavy cell, at cost 10";
    EXPECT_EQ(touched.summary.meeting, (explorer::CellPosition{1, 0}));

    // On random grids the check of the test above fails the first touch too.
    std::mt19937 random(7);
    int caught = 0;
    for (int round = 0; round < 20; ++round) {
        const GridSetup setup = test_support::randomSetup(random, 20, 9);
        for (DiagonalRule rule : kRules) {
            s.diagonals = rule;
            const explorer::Trace trace =
                explorer::buildTwoFrontierTrace(setup, s, explorer::MeetingRule::FirstTouch);
            // Each of the 20 grids is tried under the four rules, so 80 traces are counted. A
            // count of 10 or less would mean that the check hardly tells the two stopping rules
            // apart.
            caught += keepsItsPromise(setup, trace, modelCheapest(setup, rule), -1) ? 0 : 1;
        }
    }
    EXPECT_GT(caught, 10);
}

// Uniform ground: walls at a share, every other cell of weight 1.
GridSetup uniformSetup(std::mt19937& random, int wallPercent) {
    // The last argument is the largest weight the ground may get, and 1 leaves a single choice.
    GridSetup setup = test_support::randomSetup(random, wallPercent, 1);
    return setup;
}

TEST(SearchModel, JumpPointsFindTheCheapestPathCellByCellUnderTheirRules) {
    std::mt19937 random(20270105);
    for (int round = 0; round < 40; ++round) {
        const GridSetup setup = uniformSetup(random, static_cast<int>(random() % 45));
        // These are the two rules that jump points accept. The refusal of the others has a test of
        // its own.
        for (DiagonalRule rule : {DiagonalRule::Always, DiagonalRule::BothOpen}) {
            for (HeuristicChoice heuristic :
                 {HeuristicChoice::Euclidean, HeuristicChoice::Octile, HeuristicChoice::Zero}) {
                SearchSettings s;
                s.choice = SearchChoice::AStar;
                s.jumpPoints = true;
                s.diagonals = rule;
                s.heuristic = heuristic;
                const std::string where = describe(s, round) + " jps";
                std::string refusal;
                // The settings are checked before the trace is built, so an unfit grid ends the
                // test with the reason in its message.
                ASSERT_TRUE(explorer::jumpPointsFit(setup, s, refusal)) << refusal;
                const explorer::Trace trace = explorer::buildTrace(setup, s);
                const std::array<double, kCells> cheapest = modelCheapest(setup, rule);
                EXPECT_TRUE(keepsItsPromise(setup, trace, cheapest, -1)) << where;
                // Every step of the path is one move the rule allows: the runs between jump
                // points are listed cell by cell.
                expectPromisesHold(setup, trace, cheapest, modelFewestMoves(setup, rule), where);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(SearchModel, OnOpenGroundJumpPointsCloseFewerCellsThanAStar) {
    std::mt19937 random(3);
    for (int round = 0; round < 10; ++round) {
        // Ends far apart, so the search has open ground to cross.
        GridSetup setup = uniformSetup(random, 5 + round);
        // The ends are moved after the random ground was laid, so a wall may stand there. The two
        // terrain writes below open both cells again.
        setup.startX = 1;
        setup.startY = 1 + round;
        setup.goalX = 30;
        setup.goalY = 18 - round;
        setup.at(setup.startX, setup.startY) = explorer::CellTerrain{1, 1.0f};
        setup.at(setup.goalX, setup.goalY) = explorer::CellTerrain{1, 1.0f};
        for (DiagonalRule rule : {DiagonalRule::Always, DiagonalRule::BothOpen}) {
            SearchSettings astar;
            astar.diagonals = rule;
            astar.heuristic = HeuristicChoice::Octile;
            // The copy carries the same rule and distance over, so the jump points are the one
            // difference between the two searches.
            SearchSettings jps = astar;
            jps.jumpPoints = true;
            const explorer::Trace a = explorer::buildTrace(setup, astar);
            const explorer::Trace j = explorer::buildTrace(setup, jps);
            // When the walls cut the ends apart there is no path cost to compare, and the grid is
            // passed over.
            if (!a.summary.reached) {
                continue;
            }
            const std::string where = describe(jps, round);
            // Pops less the outdated ones is the number of cells really closed. Counting raw pops
            // would also measure how often cells were queued again.
            EXPECT_LT(j.summary.pops - j.summary.stale, a.summary.pops - a.summary.stale) << where;
            EXPECT_TRUE(sameCost(j.summary.exactPathCost, a.summary.exactPathCost)) << where;
            EXPECT_GT(j.summary.scanned, 0) << where;
        }
    }
}

TEST(SearchModel, JumpPointsRefuseWeightsAndRulesTheyCannotTake) {
    GridSetup setup = makeAsciiSetup({"S..", ".3.", "..G"});
    SearchSettings s;
    s.jumpPoints = true;
    s.diagonals = DiagonalRule::BothOpen;
    std::string refusal;
    EXPECT_FALSE(explorer::jumpPointsFit(setup, s, refusal));
    EXPECT_EQ(refusal, "jps takes grids whose ground all weighs 1; cell (1, 1) weighs 3");
    // The same cell at weight 1 makes the same settings acceptable, which shows that the weight
    // was the one reason for the refusal.
    setup.at(1, 1) = explorer::CellTerrain{1, 1.0f};
    EXPECT_TRUE(explorer::jumpPointsFit(setup, s, refusal)) << refusal;
    for (DiagonalRule rule : {DiagonalRule::OneOpen, DiagonalRule::Never}) {
        s.diagonals = rule;
        EXPECT_FALSE(explorer::jumpPointsFit(setup, s, refusal));
        // Searching backward from position 0 can match at the very start and nowhere else, so this
        // is a test for a prefix. What the message says after it is not compared.
        EXPECT_EQ(refusal.rfind("jps runs under the diagonal rules always and both-open, not ", 0),
                  0u)
            << refusal;
    }
    // A wall's weight is no ground's.
    setup.at(1, 1) = explorer::CellTerrain{0, 10.0f};
    s.diagonals = DiagonalRule::Always;
    EXPECT_TRUE(explorer::jumpPointsFit(setup, s, refusal)) << refusal;
}

// A small room of random ground in the corner of a grid of walls, so that the depth-first
// searches stay small.
GridSetup smallRoom(std::mt19937& random, int columns, int rows) {
    GridSetup setup;
    // Everything outside the room stays wall, which bounds the search by the room's 20 cells when
    // it is 5 by 4.
    std::fill(setup.cells.begin(), setup.cells.end(), explorer::CellTerrain{0, 10.0f});
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // About one cell in five becomes a wall, and the rest get a weight from 1 to 3.
            setup.at(x, y) = random() % 5 == 0
                                 ? explorer::CellTerrain{0, 10.0f}
                                 : explorer::CellTerrain{1, static_cast<float>(1 + random() % 3)};
        }
    }
    setup.startX = static_cast<int>(random() % static_cast<unsigned>(columns));
    setup.startY = static_cast<int>(random() % static_cast<unsigned>(rows));
    setup.goalX = static_cast<int>(random() % static_cast<unsigned>(columns));
    setup.goalY = static_cast<int>(random() % static_cast<unsigned>(rows));
    // The ends may have been drawn on walls, so they are opened last. They may also be the same
    // cell, and then the path is that cell alone.
    setup.at(setup.startX, setup.startY) = explorer::CellTerrain{1, 1.0f};
    setup.at(setup.goalX, setup.goalY) = explorer::CellTerrain{1, 1.0f};
    return setup;
}

TEST(SearchModel, IterativeDeepeningFindsTheCheapestCostUnderEveryRule) {
    std::mt19937 random(20270106);
    int found = 0;
    for (int round = 0; round < 12; ++round) {
        const GridSetup setup = smallRoom(random, 5, 4);
        for (DiagonalRule rule : kRules) {
            // Manhattan is left out because it overestimates under the rules with diagonals, and
            // then the cheapest cost would not be promised.
            for (HeuristicChoice heuristic : {HeuristicChoice::Euclidean, HeuristicChoice::Octile,
                                              HeuristicChoice::Chebyshev}) {
                SearchSettings s;
                s.iterativeDeepening = true;
                s.diagonals = rule;
                s.heuristic = heuristic;
                s.idaLimit = 200000;
                const std::string where = describe(s, round) + " ida";
                const explorer::Trace trace = explorer::buildTrace(setup, s);
                // A search that ran into its limit has proved nothing about the goal, so it is
                // neither checked nor counted as found.
                if (trace.summary.limitReached) {
                    continue;
                }
                const std::array<double, kCells> cheapest = modelCheapest(setup, rule);
                EXPECT_TRUE(keepsItsPromise(setup, trace, cheapest, -1)) << where;
                expectPromisesHold(setup, trace, cheapest, modelFewestMoves(setup, rule), where);
                // Each iteration searches under a higher threshold than the last.
                for (std::size_t i = 1; i < trace.iterations.size(); ++i) {
                    // An equal threshold would repeat the same search and make no progress, so the
                    // rise has to be strict.
                    EXPECT_GT(trace.iterations[i].threshold, trace.iterations[i - 1].threshold)
                        << where;
                }
                found += trace.summary.reached ? 1 : 0;
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
    // There are 12 rooms, 4 rules and 3 distances, so 144 searches. This bound keeps the test from
    // passing when nearly all of them are skipped or find no route.
    EXPECT_GT(found, 100) << "most rooms connect their ends within the limit";
}

TEST(SearchModel, IterativeDeepeningStopsAtItsLimitWithoutTheGoal) {
    SearchSettings s;
    s.iterativeDeepening = true;
    s.idaLimit = 30;
    const GridSetup setup = makeAsciiSetup({"S.....", "..##..", ".....G"});
    const explorer::Trace trace = explorer::buildTrace(setup, s);
    EXPECT_TRUE(trace.summary.limitReached);
    EXPECT_FALSE(trace.summary.reached);
    // The count stops exactly at the limit, not one past it.
    EXPECT_EQ(trace.summary.visited, 30);
    std::int64_t visited = 0;
    for (const explorer::DeepeningIteration& iteration : trace.iterations) {
        visited += iteration.visited;
    }
    EXPECT_EQ(visited, 30) << "the iterations' counts add up to the total";

    // The same grid and settings with a limit large enough show that it was the limit, and not the
    // walls, that ended the first search.
    s.idaLimit = 10000000;
    const explorer::Trace whole = explorer::buildTrace(setup, s);
    EXPECT_TRUE(whole.summary.reached);
    EXPECT_FALSE(whole.summary.limitReached);
    // The path in progress is what the open marks show: at the end, the path itself.
    const explorer::StepState end =
        explorer::stateAtStep(whole, static_cast<std::int32_t>(whole.steps.size()));
    for (const explorer::CellPosition& at : whole.summary.path) {
        EXPECT_TRUE(end.at(at.x, at.y).open) << at.x << "," << at.y;
    }
}

// The line of sight walked on its own: in doubled coordinates, the cells whose inside the
// segment crosses (their corners on both sides of its line) and the corners it runs through.
bool modelSees(const GridSetup& setup, int x0, int y0, int x1, int y1) {
    // Doubling puts cell centres on odd coordinates and corners on even ones, so the whole test
    // runs in integers and needs no tolerance. The cell (0, 0) has its centre at (1, 1) and its
    // corners at 0 and 2.
    const long ax = 2 * x0 + 1;
    const long ay = 2 * y0 + 1;
    const long bx = 2 * x1 + 1;
    const long by = 2 * y1 + 1;
    const auto side = [&](long px, long py) {
        // The sign of this cross product tells on which side of the line a point lies, and 0 means
        // exactly on it.
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const auto wall = [&](int x, int y) {
        return !setup.contains(x, y) || setup.at(x, y).walkable != 1;
    };
    // Corners strictly on both sides mean that the line passes through the inside. From (0, 0) to
    // (2, 1) the corners (2, 0) and (2, 2) of the cell (1, 0) give -6 and 2, so it is crossed. The
    // corners of (2, 0) give -10, -2, -14 and -6, so it is not.
    const auto crosses = [&](int x, int y) {
        bool below = false;
        bool above = false;
        for (long cx : {2L * x, 2L * x + 2}) {
            for (long cy : {2L * y, 2L * y + 2}) {
                below = below || side(cx, cy) < 0;
                above = above || side(cx, cy) > 0;
            }
        }
        return below && above;
    };
    if (wall(x0, y0) || wall(x1, y1)) {
        return false;
    }
    // The side test knows an endless line, so the box spanned by the two ends is what limits it to
    // the segment. Beyond an end the line leaves this box.
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
            if (crosses(x, y) && wall(x, y)) {
                return false;
            }
        }
    }
    // A corner strictly inside the box on the line: the cells round it it only touches.
    for (int cy = std::min(y0, y1) + 1; cy <= std::max(y0, y1); ++cy) {
        for (int cx = std::min(x0, x1) + 1; cx <= std::max(x0, x1); ++cx) {
            // A corner off the line has no say, since the cells beside it are settled by the
            // crossing test above.
            if (side(2L * cx, 2L * cy) != 0) {
                continue;
            }
            int touchedWalls = 0;
            for (const auto& cell :
                 {std::array<int, 2>{cx - 1, cy - 1}, {cx, cy - 1}, {cx - 1, cy}, {cx, cy}}) {
                touchedWalls += !crosses(cell[0], cell[1]) && wall(cell[0], cell[1]) ? 1 : 0;
            }
            // At a corner on the line two of the four cells are crossed and the other two are
            // touched. Walls in both touched cells close the gap, while one wall lets the segment
            // by.
            if (touchedWalls == 2) {
                return false;
            }
        }
    }
    return true;
}

TEST(SearchModel, LineOfSightIsTheCellsTheSegmentCrossesAndItsCorners) {
    struct Case {
        std::vector<std::string> rows;
        int x0, y0, x1, y1;
        bool sees;
        const char* why;
    };
    const Case cases[] = {
        {{"S#.", "..G"}, 0, 0, 2, 1, false, "the segment crosses the wall's inside"},
        {{"S.#", "..G"}, 0, 0, 2, 1, true, "the wall above the segment"},
        {{"S#", "#G"}, 0, 0, 1, 1, false, "a corner between two walls"},
        {{"S#", ".G"}, 0, 0, 1, 1, true, "a corner with one wall beside it"},
        {{"S..", ".#.", "..G"}, 0, 0, 2, 2, false, "straight through the wall"},
        {{"S.#.", "..#G"}, 0, 0, 3, 1, false, "a wall across the way"},
        {{"S...", "##.G"}, 0, 0, 3, 1, true, "the walls below the segment"},
        {{"S..", "#.#", "..G"}, 0, 0, 2, 2, true, "through the corners, each with one wall"},
    };
    for (const Case& c : cases) {
        const GridSetup setup = makeAsciiSetup(c.rows);
        EXPECT_EQ(explorer::inLineOfSight(setup, c.x0, c.y0, c.x1, c.y1), c.sees) << c.why;
        // The line is also asked from the other end, as sight must not depend on the direction in
        // which it is walked.
        EXPECT_EQ(explorer::inLineOfSight(setup, c.x1, c.y1, c.x0, c.y0), c.sees) << c.why;
        EXPECT_EQ(modelSees(setup, c.x0, c.y0, c.x1, c.y1), c.sees) << c.why << " (model)";
    }
    // Both walks agree on every pair of a random grid.
    std::mt19937 random(11);
    for (int round = 0; round < 3; ++round) {
        const GridSetup setup = uniformSetup(random, 25);
        for (int i = 0; i < 3000; ++i) {
            const int x0 = static_cast<int>(random() % kW);
            const int y0 = static_cast<int>(random() % kH);
            const int x1 = static_cast<int>(random() % kW);
            const int y1 = static_cast<int>(random() % kH);
            // The coordinates are streamed along, so a failing pair among the 9000 drawn can be
            // tried alone.
            ASSERT_EQ(explorer::inLineOfSight(setup, x0, y0, x1, y1),
                      modelSees(setup, x0, y0, x1, y1))
                << x0 << "," << y0 << " to " << x1 << "," << y1;
        }
    }
}

TEST(SearchModel, ThetaStarKeepsToLineOfSightAndNeverCostsMoreThanTheEightConnectedCheapest) {
    std::mt19937 random(20270104);
    int reachedCount = 0;
    int shorter = 0;
    for (int round = 0; round < 60; ++round) {
        const GridSetup setup = uniformSetup(random, static_cast<int>(random() % 40));
        SearchSettings s;
        s.anyAngle = true;
        // Whatever rule is set, the path is held against the both-open cheapest.
        s.diagonals = kRules[static_cast<std::size_t>(round) % std::size(kRules)];
        const std::string where = describe(s, round) + " theta";
        std::string refusal;
        ASSERT_TRUE(explorer::anyAngleFits(setup, refusal)) << refusal;
        const explorer::Trace trace = explorer::buildTrace(setup, s);
        // Each move of this rule is itself a line in sight, so its cheapest path is an upper bound
        // for the any-angle one. The reach is the same too: a diagonal past a single wall is in
        // sight but forbidden here, and the open side cell gives a way round in two straight
        // moves.
        const std::array<double, kCells> cheapest = modelCheapest(setup, DiagonalRule::BothOpen);
        const double eightConnected = cheapest[setup.indexOf(setup.goalX, setup.goalY)];
        ASSERT_EQ(trace.summary.reached, std::isfinite(eightConnected)) << where;
        if (!trace.summary.reached) {
            continue;
        }
        ++reachedCount;
        const std::vector<explorer::CellPosition>& path = trace.summary.path;
        // A start that is also the goal gives a path of one cell, with no segment to check.
        ASSERT_GE(path.size(), 1u) << where;
        EXPECT_EQ(path.front(), (explorer::CellPosition{setup.goalX, setup.goalY})) << where;
        EXPECT_EQ(path.back(), (explorer::CellPosition{setup.startX, setup.startY})) << where;
        double length = 0.0;
        for (std::size_t i = 1; i < path.size(); ++i) {
            // Neighbouring path entries may lie many cells apart, so the step check of the other
            // tests does not fit. Each segment is held against the model's line of sight instead.
            EXPECT_TRUE(modelSees(setup, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y))
                << where << " segment " << i;
            // The length is the straight distance between the two ends, so a segment of 2 by 1
            // adds about 2.236.
            length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        }
        EXPECT_NEAR(trace.summary.exactPathCost, length, 1e-9) << where;
        EXPECT_LE(trace.summary.exactPathCost, eightConnected + 1e-6) << where;
        EXPECT_NEAR(trace.summary.optimalCost, eightConnected, 1e-3) << where;
        shorter += trace.summary.exactPathCost < eightConnected - 1e-6 ? 1 : 0;
    }
    // Without these two counts the test could pass on grids that have no route, or on paths that
    // gain nothing over the eight directions.
    EXPECT_GT(reachedCount, 30);
    EXPECT_GT(shorter, reachedCount / 2) << "any angle cuts the eight directions' corners";
}

TEST(SearchModel, ThetaStarStepsBackToExactlyTheStateOfEachStep) {
    std::mt19937 random(5);
    const GridSetup setup = uniformSetup(random, 20);
    SearchSettings s;
    s.anyAngle = true;
    const explorer::Trace trace = explorer::buildTrace(setup, s);
    const auto count = static_cast<std::int32_t>(trace.steps.size());
    ASSERT_GT(count, 10);
    explorer::StepState moving = explorer::stateAtStep(trace, count);
    // The strides shrink toward the start: 100 goes to 85, then to 72, and the last ones are
    // single steps. For a k above 0 the stride is at most k, so step 0 is reached exactly and gets
    // checked as well.
    for (std::int32_t k = count; k >= 0; k -= 1 + k / 7) {
        // One state is carried backward through the whole loop, so an error in undoing a step
        // would stay in it and show up at a later k.
        explorer::moveStepState(trace, moving, k);
        const explorer::StepState fresh = explorer::stateAtStep(trace, k);
        ASSERT_EQ(moving.step, fresh.step);
        EXPECT_EQ(moving.openCount, fresh.openCount) << k;
        EXPECT_EQ(moving.closedCount, fresh.closedCount) << k;
        for (std::size_t i = 0; i < fresh.cells.size(); ++i) {
            const explorer::CellAtStep& a = moving.cells[i];
            const explorer::CellAtStep& b = fresh.cells[i];
            // Every field of every cell is compared, since the counts alone could match while a
            // parent or a g was not restored.
            ASSERT_TRUE(a.open == b.open && a.closed == b.closed && a.parentX == b.parentX &&
                        a.parentY == b.parentY && a.g == b.g && a.key == b.key)
                << "step " << k << " cell " << i;
        }
        // Forward again from the step lands where a fresh state does.
        explorer::StepState forward = explorer::stateAtStep(trace, k / 2);
        // This moves in the other direction, from half of k up to k, and compares the number of
        // closed cells.
        explorer::moveStepState(trace, forward, k);
        EXPECT_EQ(forward.closedCount, fresh.closedCount) << k;
        if (k == 0) {
            break;
        }
    }
}

TEST(SearchModel, ThetaStarRefusesWeightsOtherThanOne) {
    GridSetup setup = makeAsciiSetup({"S..", ".2.", "..G"});
    std::string refusal;
    EXPECT_FALSE(explorer::anyAngleFits(setup, refusal));
    EXPECT_EQ(refusal, "theta takes grids whose ground all weighs 1; cell (1, 1) weighs 2");
    // Turned into a wall, the cell no longer stands in the way, although its weight is 10: the
    // weights of walls are not considered.
    setup.at(1, 1) = explorer::CellTerrain{0, 10.0f};
    EXPECT_TRUE(explorer::anyAngleFits(setup, refusal)) << refusal;
}

TEST(SearchModel, LifelongPlanningFindsTheCheapestPathBeforeAndAfterRandomChanges) {
    std::mt19937 random(20270106);
    for (int round = 0; round < 40; ++round) {
        GridSetup setup = test_support::randomSetup(random, static_cast<int>(random() % 35), 4);
        for (DiagonalRule rule : kRules) {
            SearchSettings s;
            s.replanning = true;
            s.diagonals = rule;
            // Manhattan is taken where there are no diagonals. Under the other rules it could
            // overestimate, and the planner would refuse it.
            s.heuristic = rule == DiagonalRule::Never ? HeuristicChoice::Manhattan
                                                      : HeuristicChoice::Euclidean;
            const std::string where = describe(s, round) + " lpa";
            std::string refusal;
            ASSERT_TRUE(explorer::replanningFits(s, refusal)) << refusal;
            explorer::LifelongPlanner planner(setup, s);
            // The search comes before the replanning, on the same planner, which carries its state
            // from the first to the second.
            const explorer::Trace first = planner.search();
            const std::array<double, kCells> before = modelCheapest(setup, rule);
            const std::size_t goal = setup.indexOf(setup.goalX, setup.goalY);
            ASSERT_EQ(first.summary.reached, std::isfinite(before[goal])) << where;
            if (first.summary.reached) {
                EXPECT_TRUE(sameCost(first.summary.exactPathCost, before[goal])) << where;
            }
            // A few cells painted, walls or weights, never the start or the goal.
            std::vector<explorer::CellChange> changes;
            // The model needs a grid of its own with the changes applied, as the planner is given
            // the list of changes alone.
            GridSetup changed = setup;
            const int count = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i) {
                const auto x = static_cast<std::int32_t>(random() % kW);
                const auto y = static_cast<std::int32_t>(random() % kH);
                // A draw that hits an end is dropped and not repeated, so the list can be shorter
                // than count and can even be empty.
                if ((x == setup.startX && y == setup.startY) ||
                    (x == setup.goalX && y == setup.goalY)) {
                    continue;
                }
                const explorer::CellTerrain terrain =
                    random() % 2 == 0
                        ? explorer::CellTerrain{0, 10.0f}
                        : explorer::CellTerrain{1, static_cast<float>(1 + random() % 9)};
                // The same cell may be drawn twice. The later terrain wins in the copy, and the
                // planner's grid must come out equal to it.
                changes.push_back(explorer::CellChange{x, y, terrain});
                changed.at(x, y) = terrain;
            }
            const explorer::Trace again = planner.replan(changes);
            const std::array<double, kCells> after = modelCheapest(changed, rule);
            ASSERT_EQ(again.summary.reached, std::isfinite(after[goal])) << where;
            EXPECT_TRUE(again.setup == changed) << where;
            if (again.summary.reached) {
                EXPECT_TRUE(sameCost(again.summary.exactPathCost, after[goal]))
                    << where << ": " << again.summary.exactPathCost << " against " << after[goal];
                EXPECT_EQ(again.summary.path.back(),
                          (explorer::CellPosition{setup.startX, setup.startY}))
                    << where;
            }
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(SearchModel, AfterASmallChangeLifelongPlanningExpandsFewerCellsThanAFreshAStar) {
    // Open ground with a wall near the goal: one more cell of wall next to it moves the path's
    // last few cells only.
    std::vector<std::string> rows(kH, std::string(kW, '.'));
    rows[2][1] = 'S';
    rows[17][30] = 'G';
    // The wall fills column 27 from row 10 down to row 19, the last one, so the way from (1, 2) to
    // the goal at (30, 17) has to pass above it.
    for (int y = 10; y < 20; ++y) {
        rows[static_cast<std::size_t>(y)][27] = '#';
    }
    const GridSetup setup = makeAsciiSetup(rows);
    SearchSettings s;
    s.replanning = true;
    s.heuristic = HeuristicChoice::Octile;
    explorer::LifelongPlanner planner(setup, s);
    const explorer::Trace first = planner.search();
    ASSERT_TRUE(first.summary.reached);
    // The new wall cell at (27, 9) sits right on top of the old ones and makes the wall one cell
    // higher.
    const std::vector<explorer::CellChange> changes = {
        explorer::CellChange{27, 9, explorer::CellTerrain{0, 10.0f}}};
    const explorer::Trace again = planner.replan(changes);
    SearchSettings astar;
    astar.heuristic = HeuristicChoice::Octile;
    // The fresh search runs on the grid as the replanning left it, so both answers belong to the
    // same ground.
    const explorer::Trace fresh = explorer::buildTrace(again.setup, astar);
    ASSERT_TRUE(again.summary.reached);
    EXPECT_TRUE(sameCost(again.summary.exactPathCost, fresh.summary.exactPathCost));
    // At least one cell must have been expanded again, so the comparison below cannot pass on a
    // replanning that did nothing.
    EXPECT_GT(again.summary.reexpanded, 0);
    EXPECT_LT(again.summary.reexpanded, (fresh.summary.pops - fresh.summary.stale) / 2)
        << again.summary.reexpanded << " against " << fresh.summary.pops - fresh.summary.stale;
}

TEST(SearchModel, LifelongPlanningRefusesADistanceThatOverestimates) {
    SearchSettings s;
    s.replanning = true;
    s.heuristic = HeuristicChoice::Manhattan;
    std::string refusal;
    EXPECT_FALSE(explorer::replanningFits(s, refusal));
    EXPECT_EQ(refusal,
              "lpa takes a distance that never overestimates; manhattan can under the diagonal "
              "rule always");
    // Changing the rule alone turns the refusal into acceptance: without diagonals manhattan does
    // not overestimate.
    s.diagonals = DiagonalRule::Never;
    EXPECT_TRUE(explorer::replanningFits(s, refusal)) << refusal;
}

}  // namespace
