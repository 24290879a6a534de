// The table of the three searches.
#include "search_choice.h"

namespace explorer {

const SearchKind kSearchKinds[kSearchChoiceCount] = {
    {SearchChoice::DirectionSign, "direction", "direction sign", "direction sign (greedy)",
     directionSignKey},
    {SearchChoice::Distance, "distance", "distance", "distance (greedy)", distanceKey},
    {SearchChoice::AStar, "astar", "A*", "A* (cost + distance)", astarKey},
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
    return kSearchKinds[(static_cast<int>(choice) + 1) % kSearchChoiceCount].choice;
}

}  // namespace explorer
