// The table of the searches and their keys.
#include "search_choice.h"

#include "grid.h"
#include "heuristics.h"
#include "named_rows.h"
#include "search_keys.h"

namespace explorer {

namespace {

// The chosen distance from the neighbour, not from (x, y), to the goal.
double distanceFromNeighbour(const KeyTerms& terms, std::int32_t x, std::int32_t y,
                             std::int32_t goalX, std::int32_t goalY, std::int32_t d) {
    // d indexes the table directly, so it has to be one of its directions. From (2, 3) with an
    // offset of (1, 0) and the goal at (5, 3), the distance is taken from (3, 3): 2 in a straight
    // line, not 3.
    const NeighbourOffset step = kNeighbourOffsets[d];
    return terms.distance(x + step.dx, y + step.dy, goalX, goalY);
}

// The terms go unread, but the parameter stays so that the function fits ChosenKeyFunction and can
// stand in the table.
float directionKeyOf(const KeyTerms& /*terms*/, std::int32_t x, std::int32_t y, std::int32_t goalX,
                     std::int32_t goalY, std::int32_t d, float newCost) {
    return directionSignKey(x, y, goalX, goalY, d, newCost);
}

// With the straight-line distance these three are the demos' distanceKey and astarKey to the
// bit: the distance in double, the sum formed in double and rounded once.
float distanceKeyOf(const KeyTerms& terms, std::int32_t x, std::int32_t y, std::int32_t goalX,
                    std::int32_t goalY, std::int32_t d, float /*newCost*/) {
    // Without newCost, a cell gets the same key by every route: reached at cost 4 or at cost 6, it
    // is ordered alike.
    return static_cast<float>(distanceFromNeighbour(terms, x, y, goalX, goalY, d));
}

float astarKeyOf(const KeyTerms& terms, std::int32_t x, std::int32_t y, std::int32_t goalX,
                 std::int32_t goalY, std::int32_t d, float newCost) {
    // Summing in float would round the distance first and the sum again, which can change the last
    // bit and with it which of two close entries comes first.
    return static_cast<float>(static_cast<double>(newCost) +
                              distanceFromNeighbour(terms, x, y, goalX, goalY, d));
}

float weightedKeyOf(const KeyTerms& terms, std::int32_t x, std::int32_t y, std::int32_t goalX,
                    std::int32_t goalY, std::int32_t d, float newCost) {
    // The weight multiplies the distance before any rounding. With newCost 3, distance 4 and
    // weight 2 the key is 11, where A* has 7; with weight 1 the two keys are equal.
    return static_cast<float>(static_cast<double>(newCost) +
                              terms.weight * distanceFromNeighbour(terms, x, y, goalX, goalY, d));
}

// Dijkstra's key, and breadth-first's, whose costs are moves.
float costKeyOf(const KeyTerms& /*terms*/, std::int32_t x, std::int32_t y, std::int32_t goalX,
                std::int32_t goalY, std::int32_t d, float newCost) {
    // The two searches differ only by countsMoves in their rows, which moveRulesOf hands to the
    // engine as countMoves.
    return pathCostKey(x, y, goalX, goalY, d, newCost);
}

}  // namespace

// Rows stand in the order of the SearchChoice values, because searchKind uses the value as an
// index. A new search needs its row at the matching place and a higher kSearchChoiceCount; with
// too few rows the compiler fills the rest with null pointers and says nothing.
const SearchKind kSearchKinds[kSearchChoiceCount] = {
    {SearchChoice::DirectionSign, "direction", "direction sign", "direction sign (greedy)",
     "Direction", directionKeyOf, KeyPromise::Greedy, false},
    {SearchChoice::Distance, "distance", "distance", "distance (greedy)", "Distance", distanceKeyOf,
     KeyPromise::Greedy, false},
    {SearchChoice::AStar, "astar", "A*", "A* (cost + distance)", "A*", astarKeyOf,
     KeyPromise::WithDistance, false},
    {SearchChoice::Dijkstra, "dijkstra", "Dijkstra", "Dijkstra (cost so far)", "Dijkstra",
     costKeyOf, KeyPromise::Cheapest, false},
    {SearchChoice::Breadth, "breadth", "breadth-first", "breadth-first (moves so far)", "Breadth",
     costKeyOf, KeyPromise::FewestMoves, true},
    {SearchChoice::Weighted, "weighted", "weighted A*", "weighted A* (cost + W x distance)",
     "Weighted", weightedKeyOf, KeyPromise::WithWeighted, false},
};

const SearchKind& searchKind(SearchChoice choice) {
    return kSearchKinds[static_cast<int>(choice)];
}

bool parseSearchName(const std::string& name, SearchChoice& choice) {
    const SearchKind* kind = findNamedRow(kSearchKinds, name);
    if (kind == nullptr) {
        return false;
    }
    choice = kind->choice;
    return true;
}

SearchChoice nextSearchChoice(SearchChoice choice) {
    // The last choice, Weighted, is 5, and (5 + 1) % 6 is 0, so it leads back to DirectionSign.
    return kSearchKinds[(static_cast<int>(choice) + 1) % kSearchChoiceCount].choice;
}

std::string joinedSearchNames(const std::string& separator, const std::string& lastSeparator) {
    // Built from the table parseSearchName looks in, so a new row appears in both the list of
    // names and the parsing.
    return joinedRowNames(kSearchKinds, separator, lastSeparator);
}

}  // namespace explorer
