// The three searches a learner can explore, by the key each orders its open list with.
#pragma once

#include "search_keys.h"

#include <string>

namespace explorer {

enum class SearchChoice { DirectionSign, Distance, AStar };

struct SearchKind {
    SearchChoice choice;
    const char* name;    // as typed after --key and written in a trace: "direction", ...
    const char* title;   // short, for a row of figures: "direction sign", "distance", "A*"
    const char* label;   // as the panel names the key in use
    const char* button;  // the label of its button in the window's row
    SearchKeyFunction key;
};

// In the order of the demos: direction sign, distance, A*.
constexpr int kSearchChoiceCount = 3;
extern const SearchKind kSearchKinds[kSearchChoiceCount];

const SearchKind& searchKind(SearchChoice choice);

// False, and choice untouched, for a name that is not one of the three.
bool parseSearchName(const std::string& name, SearchChoice& choice);

// The next choice in the order above, round to the first.
SearchChoice nextSearchChoice(SearchChoice choice);

// The names in the order above, between them separator and before the last one lastSeparator:
// "direction|distance|astar", "direction, distance or astar".
std::string joinedSearchNames(const std::string& separator, const std::string& lastSeparator);

}  // namespace explorer
