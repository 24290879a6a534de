// The explorer's search settings in one expression, for tables of cases.
#pragma once

#include "search_settings.h"

inline explorer::SearchSettings settingsOf(
    explorer::SearchChoice key, search::DiagonalRule rule = search::DiagonalRule::Always,
    explorer::HeuristicChoice heuristic = explorer::HeuristicChoice::Euclidean,
    float weight = explorer::kDefaultWeight) {
    explorer::SearchSettings settings;
    settings.choice = key;
    settings.diagonals = rule;
    settings.heuristic = heuristic;
    settings.weight = weight;
    return settings;
}
