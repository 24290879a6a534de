// The tables of move rules and distances, and what the settings promise about the path.
#include "search_settings.h"

#include "float_text.h"
#include "heuristics.h"
#include "named_rows.h"

#include <cmath>
#include <cstdlib>

namespace explorer {

namespace {

using search::DiagonalRule;

// For distances that do not exceed the cost still to go under any of the rules. It fills the field
// because cheapestWarning calls the pointer without a null test.
bool never(DiagonalRule /*rule*/) {
    return false;
}

// |dx| + |dy| counts a diagonal step as two, which costs 1.414214 at least.
bool overestimatesWithDiagonals(DiagonalRule rule) {
    return rule != DiagonalRule::Never;
}

// Looks a row up by the member that field points to, so these tables need not follow the order of
// their enums. The result refers to the table itself and not to a copy, which nextDiagonalRule and
// nextHeuristic depend on.
template <typename Row, std::size_t Count, typename Value, typename Field>
const Row& rowOf(const Row (&rows)[Count], Value value, Field field) {
    for (const Row& row : rows) {
        if (row.*field == value) {
            return row;
        }
    }
    // A value without a row gets the first one, so callers always have a row to read.
    return rows[0];
}

}  // namespace

// The order here is also the order nextDiagonalRule steps through.
const DiagonalRuleRow kDiagonalRules[kDiagonalRuleCount] = {
    {DiagonalRule::Always, "always", "always (even between walls)"},
    {DiagonalRule::OneOpen, "one-open", "one-open (a side is open)"},
    {DiagonalRule::BothOpen, "both-open", "both-open (no corner cut)"},
    {DiagonalRule::Never, "never", "never (4 neighbours)"},
};

// The last column has to suit the distance beside it, since cheapestWarning relies on it. For one
// diagonal step, costing at least 1.414214, manhattan says 2 and chebyshev 1, so only the first
// can be too high.
const HeuristicRow kHeuristics[kHeuristicCount] = {
    {HeuristicChoice::Euclidean, "euclidean", "straight to the goal", euclideanDistance, never},
    {HeuristicChoice::Octile, "octile", "octile distance to the goal", search::octileDistance,
     never},
    {HeuristicChoice::Chebyshev, "chebyshev", "chebyshev distance to the goal",
     search::chebyshevDistance, never},
    {HeuristicChoice::Manhattan, "manhattan", "manhattan distance to the goal",
     search::manhattanDistance, overestimatesWithDiagonals},
    {HeuristicChoice::Zero, "zero", "zero: no estimate", search::zeroDistance, never},
};

const DiagonalRuleRow& diagonalRuleRow(DiagonalRule rule) {
    return rowOf(kDiagonalRules, rule, &DiagonalRuleRow::rule);
}

const HeuristicRow& heuristicRow(HeuristicChoice heuristic) {
    return rowOf(kHeuristics, heuristic, &HeuristicRow::heuristic);
}

bool parseDiagonalRule(const std::string& name, DiagonalRule& rule) {
    const DiagonalRuleRow* row = findNamedRow(kDiagonalRules, name);
    if (row == nullptr) {
        return false;
    }
    rule = row->rule;
    return true;
}

bool parseHeuristic(const std::string& name, HeuristicChoice& heuristic) {
    const HeuristicRow* row = findNamedRow(kHeuristics, name);
    if (row == nullptr) {
        return false;
    }
    heuristic = row->heuristic;
    return true;
}

// Plain decimals only ("2", "2.5", "10.0"): no sign, no exponent, no spaces, a whole number of
// half steps in the range.
bool parseWeight(const std::string& text, float& weight) {
    // These tests keep out forms that strtod would accept, such as "+2", "1e1" or " 2". "1.2.3"
    // gets through and is stopped below, where the number ends before the text does.
    if (text.empty() || text.size() > 8 ||
        text.find_first_not_of("0123456789.") != std::string::npos || text[0] == '.' ||
        text.back() == '.') {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Half steps come out whole: 2.5 / 0.5 is 5 and passes, 2.3 / 0.5 is about 4.6 and fails.
    // Dividing by 0.5 is exact in binary, so the comparison needs no tolerance.
    const double halves = value / static_cast<double>(kWeightStep);
    if (*end != '\0' || value < static_cast<double>(kLowestWeight) ||
        value > static_cast<double>(kHighestWeight) || halves != std::floor(halves)) {
        return false;
    }
    // Every half step from 1 to 10 is exact in a float, so nothing is lost here and SearchSettings
    // can compare weights with ==.
    weight = static_cast<float>(value);
    return true;
}

std::string joinedDiagonalRuleNames(const std::string& separator,
                                    const std::string& lastSeparator) {
    return joinedRowNames(kDiagonalRules, separator, lastSeparator);
}

std::string joinedHeuristicNames(const std::string& separator, const std::string& lastSeparator) {
    return joinedRowNames(kHeuristics, separator, lastSeparator);
}

DiagonalRule nextDiagonalRule(DiagonalRule rule) {
    // Subtracting the start of the table gives the row's position, which works only because the
    // row lies in that same array.
    const int index = static_cast<int>(&diagonalRuleRow(rule) - kDiagonalRules);
    return kDiagonalRules[(index + 1) % kDiagonalRuleCount].rule;
}

HeuristicChoice nextHeuristic(HeuristicChoice heuristic) {
    const int index = static_cast<int>(&heuristicRow(heuristic) - kHeuristics);
    // From the last row, Zero, (4 + 1) % 5 is 0 and the choice returns to Euclidean.
    return kHeuristics[(index + 1) % kHeuristicCount].heuristic;
}

float steppedWeight(float weight, int steps) {
    // Negative steps go down. The weight stops at the ends instead of going round: 9.5 and two
    // steps make 10.5, held to 10.
    const float stepped = weight + static_cast<float>(steps) * kWeightStep;
    return stepped < kLowestWeight    ? kLowestWeight
           : stepped > kHighestWeight ? kHighestWeight
                                      : stepped;
}

search::MoveRules moveRulesOf(const SearchSettings& settings) {
    search::MoveRules rules;
    rules.diagonals = settings.diagonals;
    // Taken from the search's row and not from a setting, so breadth-first counts moves whatever
    // else is chosen.
    rules.countMoves = searchKind(settings.choice).countsMoves;
    return rules;
}

KeyTerms keyTermsOf(const SearchSettings& settings) {
    // The weight goes along for every search, though only weightedKeyOf reads it. It is widened to
    // double because the keys are summed in double.
    return KeyTerms{heuristicRow(settings.heuristic).distance,
                    static_cast<double>(settings.weight)};
}

std::string cheapestWarning(const SearchSettings& settings) {
    const HeuristicRow& h = heuristicRow(settings.heuristic);
    const std::string prefix = "May miss the cheapest: ";
    const std::string overestimates = prefix + h.name + " counts a diagonal as 2";
    // Depends on both h and the move rule: manhattan overestimates unless diagonals are off. Only
    // the two promises that add h to the cost use the result; the greedy and fewest-moves warnings
    // hold for any h.
    const bool overestimating = h.overestimates(settings.diagonals);
    switch (searchKind(settings.choice).promise) {
        case KeyPromise::Greedy:
            return prefix + "the key ignores the cost so far";
        case KeyPromise::FewestMoves:
            return prefix + "it counts moves, not weights";
        case KeyPromise::WithDistance:
            return overestimating ? overestimates : "";
        case KeyPromise::WithWeighted:
            // Comes before the weight because an h that is too high can mislead the search even at
            // weight 1. Otherwise weight 1 is plain A* and needs no warning, while anything above
            // it does.
            if (overestimating) {
                return overestimates;
            }
            // Within W times the cheapest, since h alone never overestimates.
            return settings.weight > 1.0f
                       ? prefix + floatText(settings.weight) + " x h can overestimate"
                       : "";
        default:
            return "";
    }
}

}  // namespace explorer
