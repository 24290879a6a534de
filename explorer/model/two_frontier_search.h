// The bidirectional searches: one frontier from the start and one from the goal, each with its
// own open list, that stop when no route through cells still open could beat the cheapest
// meeting found, not when the two first touch.
#pragma once

#include "search_choice.h"
#include "trace.h"

#include <string>

namespace explorer {

struct TwoFrontierKind {
    SearchChoice oneSided;  // the key each frontier orders its open list with
    const char* name;       // as typed after --key and written in a trace
    const char* label;      // as the panel names it
};

constexpr int kTwoFrontierCount = 3;
extern const TwoFrontierKind kTwoFrontierKinds[kTwoFrontierCount];

// The row whose one-sided key is choice, or null for a key without a two-frontier form.
const TwoFrontierKind* twoFrontierKind(SearchChoice choice);

// False, and the settings untouched, for a name that is none of the list; otherwise the
// one-sided key and twoFrontiers set.
bool parseTwoFrontierName(const std::string& name, SearchSettings& settings);

// "bidi-astar|bidi-dijkstra|bidi-breadth", or with the separators given.
std::string joinedTwoFrontierNames(const std::string& separator, const std::string& lastSeparator);

// Whether the settings ask for a two-frontier search of a key that has that form.
bool usesTwoFrontiers(const SearchSettings& settings);

// When the search stops. Bounded is the search's own: stop once the cheapest meeting is no
// dearer than the smallest keys of the two open lists allow any other to be (their sum without
// a distance, the larger of them with one). FirstTouch stops at the first cell both frontiers
// reach, which is fast and wrong; it exists so that the tests can show that they catch it.
enum class MeetingRule { Bounded, FirstTouch };

// The trace of the two-frontier form of the settings' key: records of both frontiers in the
// order taken, each marked with its frontier (backward for the goal's); parent records carry
// the g of their own frontier (the cost from the start, or to the goal) and the key pushed.
// The summary's path runs from the goal back to the start through the meeting cell.
Trace buildTwoFrontierTrace(const GridSetup& setup, const SearchSettings& settings,
                            MeetingRule rule = MeetingRule::Bounded);

}  // namespace explorer
