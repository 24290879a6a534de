// The table of the three searches.
#include "search_choice.h"

namespace explorer {

// Each row ties one search's enum value to its names and its key function; the functions below
// find a row by index or by name. searchKind uses the enum's value as the index, so the rows must
// stand in the order of SearchChoice.
const SearchKind kSearchKinds[kSearchChoiceCount] = {
    {SearchChoice::DirectionSign, "direction", "direction sign", "direction sign (greedy)",
     "Direction", directionSignKey},
    {SearchChoice::Distance, "distance", "distance", "distance (greedy)", "Distance", distanceKey},
    {SearchChoice::AStar, "astar", "A*", "A* (cost + distance)", "A*", astarKey},
};

const SearchKind& searchKind(SearchChoice choice) {
    return kSearchKinds[static_cast<int>(choice)];
}

bool parseSearchName(const std::string& name, SearchChoice& choice) {
    for (const SearchKind& kind : kSearchKinds) {
        if (name == kind.name) {
            choice = kind.choice;
            return true;
        }
    }
    return false;
}

SearchChoice nextSearchChoice(SearchChoice choice) {
    // The remainder wraps the last row to the first: AStar is 2, and (2 + 1) % 3 gives row 0,
    // DirectionSign.
    return kSearchKinds[(static_cast<int>(choice) + 1) % kSearchChoiceCount].choice;
}

std::string joinedSearchNames(const std::string& separator, const std::string& lastSeparator) {
    std::string text;
    for (int i = 0; i < kSearchChoiceCount; ++i) {
        if (i > 0) {
            // Of three names, i = 1 follows separator and i = 2 follows lastSeparator.
            text += i == kSearchChoiceCount - 1 ? lastSeparator : separator;
        }
        text += kSearchKinds[i].name;
    }
    return text;
}

}  // namespace explorer
