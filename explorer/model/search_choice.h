// The searches a learner can explore, by the key each orders its open list with: the three of
// the demos and three classics.
#pragma once

#include <cstdint>
#include <string>

namespace explorer {

enum class SearchChoice { DirectionSign, Distance, AStar, Dijkstra, Breadth, Weighted };

// What a key may read besides the step: the distance chosen for h and the weight of weighted
// A*.
using DistanceFunction = double (*)(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2);
struct KeyTerms {
    DistanceFunction distance;
    double weight;
};

// The key of the entry pushed for the neighbour of (x, y) in direction d, whose new pathCost,
// as stored, is newCost.
using ChosenKeyFunction = float (*)(const KeyTerms& terms, std::int32_t x, std::int32_t y,
                                    std::int32_t goalX, std::int32_t goalY, std::int32_t d,
                                    float newCost);

// How a key stands to the cheapest path, for the panel's honest line.
enum class KeyPromise {
    Greedy,        // the cost so far plays no part in the order
    Cheapest,      // cost so far alone: the cheapest path
    FewestMoves,   // every move counts 1: the fewest moves, not the cheapest cost
    WithDistance,  // cost so far plus h: the cheapest when h never overestimates
    WithWeighted,  // cost so far plus W x h: within W times the cheapest when h never does
};

struct SearchKind {
    SearchChoice choice;
    const char* name;    // as typed after --key and written in a trace: "direction", ...
    const char* title;   // short, for a row of figures: "direction sign", "distance", "A*"
    const char* label;   // as the panel names the key in use
    const char* button;  // the label of its button in the window's row
    ChosenKeyFunction key;
    KeyPromise promise;
    bool countsMoves;  // the search's costs are moves, whatever the weights
};

// In the order of the demos (direction sign, distance, A*), then Dijkstra, breadth-first and
// weighted A*.
constexpr int kSearchChoiceCount = 6;
extern const SearchKind kSearchKinds[kSearchChoiceCount];

const SearchKind& searchKind(SearchChoice choice);

// False, and choice untouched, for a name that is not one of the list.
bool parseSearchName(const std::string& name, SearchChoice& choice);

// The next choice in the order above, round to the first.
SearchChoice nextSearchChoice(SearchChoice choice);

// The names in the order above, between them separator and before the last one lastSeparator:
// "direction|distance|astar|...", "direction, distance, ... or weighted".
std::string joinedSearchNames(const std::string& separator, const std::string& lastSeparator);

}  // namespace explorer
