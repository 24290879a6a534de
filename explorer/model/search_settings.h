// Everything a learner chooses about a search besides the grid: the key, the move rule, the
// distance h and the weight of weighted A*, each with the table of its names.
#pragma once

#include "move_rules.h"
#include "search_choice.h"

#include <cstdint>
#include <string>

namespace explorer {

struct DiagonalRuleRow {
    search::DiagonalRule rule;
    const char* name;   // as typed after --diagonals and written in files and traces
    const char* label;  // as the panel says it
};

constexpr int kDiagonalRuleCount = 4;
extern const DiagonalRuleRow kDiagonalRules[kDiagonalRuleCount];

enum class HeuristicChoice { Euclidean, Octile, Chebyshev, Manhattan, Zero };

struct HeuristicRow {
    HeuristicChoice heuristic;
    const char* name;
    const char* toGoal;  // how the panel names h: "straight to the goal"
    DistanceFunction distance;
    // Whether h can exceed the cheapest cost still to go under the rule: every move costs at
    // least 1, a diagonal one at least 1.414214.
    bool (*overestimates)(search::DiagonalRule rule);
};

constexpr int kHeuristicCount = 5;
extern const HeuristicRow kHeuristics[kHeuristicCount];

// W of weighted A*: 1 to 10 in steps of 0.5.
constexpr float kLowestWeight = 1.0f;
constexpr float kHighestWeight = 10.0f;
constexpr float kWeightStep = 0.5f;
constexpr float kDefaultWeight = 2.0f;

struct SearchSettings {
    SearchChoice choice = SearchChoice::AStar;
    search::DiagonalRule diagonals = search::DiagonalRule::Always;
    HeuristicChoice heuristic = HeuristicChoice::Euclidean;
    float weight = kDefaultWeight;
    // The key's two-frontier form: one search from the start and one from the goal.
    bool twoFrontiers = false;
    // A* over jump points, on grids of weight 1 only.
    bool jumpPoints = false;
    // Iterative deepening A*, and the most cells it may visit before it gives up.
    bool iterativeDeepening = false;
    std::uint32_t idaLimit = 10000000;
    // Theta*, parents in line of sight, on grids of weight 1 only.
    bool anyAngle = false;
    // Lifelong planning A*, which can search again after cells change.
    bool replanning = false;

    bool operator==(const SearchSettings& other) const {
        return choice == other.choice && diagonals == other.diagonals &&
               heuristic == other.heuristic && weight == other.weight &&
               twoFrontiers == other.twoFrontiers && jumpPoints == other.jumpPoints &&
               iterativeDeepening == other.iterativeDeepening && idaLimit == other.idaLimit &&
               anyAngle == other.anyAngle && replanning == other.replanning;
    }
    bool operator!=(const SearchSettings& other) const { return !(*this == other); }
};

const DiagonalRuleRow& diagonalRuleRow(search::DiagonalRule rule);
const HeuristicRow& heuristicRow(HeuristicChoice heuristic);

// False, and the value untouched, for a name or a number that is not one of the choices.
bool parseDiagonalRule(const std::string& name, search::DiagonalRule& rule);
bool parseHeuristic(const std::string& name, HeuristicChoice& heuristic);
bool parseWeight(const std::string& text, float& weight);

// "direction|distance|...", "always, one-open, both-open or never", ...
std::string joinedDiagonalRuleNames(const std::string& separator, const std::string& lastSeparator);
std::string joinedHeuristicNames(const std::string& separator, const std::string& lastSeparator);

// The next row of each table, round to the first; the weight a step up or down, held to its
// range.
search::DiagonalRule nextDiagonalRule(search::DiagonalRule rule);
HeuristicChoice nextHeuristic(HeuristicChoice heuristic);
float steppedWeight(float weight, int steps);

// The engine's rules and the key's terms under the settings.
search::MoveRules moveRulesOf(const SearchSettings& settings);
KeyTerms keyTermsOf(const SearchSettings& settings);

// The key of the chosen search as the engine calls it.
class SettingsKey {
public:
    explicit SettingsKey(const SearchSettings& settings)
        : function(searchKind(settings.choice).key), terms(keyTermsOf(settings)) {}
    float operator()(std::int32_t x, std::int32_t y, std::int32_t goalX, std::int32_t goalY,
                     std::int32_t d, float newCost) const {
        return function(terms, x, y, goalX, goalY, d, newCost);
    }

private:
    ChosenKeyFunction function;
    KeyTerms terms;
};

// One line saying why the path the settings find may not be the cheapest, or empty when it is
// the cheapest.
std::string cheapestWarning(const SearchSettings& settings);

}  // namespace explorer
