// The demos' own key functions for the explorer's three keys that are theirs: what the explorer
// must match to the bit with the demos' rules.
#pragma once

#include "search_choice.h"
#include "search_keys.h"

namespace explorer_test {

struct DemoKey {
    explorer::SearchChoice choice;
    const char* name;
    SearchKeyFunction key;
};

inline constexpr DemoKey kDemoKeys[] = {
    {explorer::SearchChoice::DirectionSign, "direction", directionSignKey},
    {explorer::SearchChoice::Distance, "distance", distanceKey},
    {explorer::SearchChoice::AStar, "astar", astarKey},
};

}  // namespace explorer_test
