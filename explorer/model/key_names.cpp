// The names of every key and the order k steps through them in.
#include "key_names.h"

#include "any_angle_search.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "lifelong_planning_search.h"
#include "two_frontier_search.h"

namespace explorer {

namespace {

// Translates between the choice and form flags in SearchSettings and a key's name and label, and
// steps from one key to the next. withForm writes the choice and all five form flags, so a newly
// picked key inherits no form from the last one, while the remaining settings carry over.
// cycleKey, keyNameOf and keyLabelOf test the special forms before the search tables, because
// those forms are stored with the choice AStar and would otherwise pass for it. A further form
// needs a place in each of them, in parseKeyName and in joinedKeyNames.
SearchSettings withForm(SearchSettings settings, SearchChoice choice, bool twoFrontiers,
                        bool jumpPoints, bool deepening = false, bool anyAngle = false,
                        bool replanning = false) {
    settings.choice = choice;
    settings.anyAngle = anyAngle;
    settings.replanning = replanning;
    settings.twoFrontiers = twoFrontiers;
    settings.jumpPoints = jumpPoints;
    settings.iterativeDeepening = deepening;
    return settings;
}

}  // namespace

// The ring runs through the one-sided keys, the two-frontier ones, jump points, deepening,
// any-angle and replanning, then back to the first. The tests go from the end of the ring
// backwards, and each branch sets the form that follows the one it recognised.
void cycleKey(SearchSettings& settings) {
    if (usesReplanning(settings)) {
        settings = withForm(settings, kSearchKinds[0].choice, false, false);
        return;
    }
    if (usesAnyAngle(settings)) {
        settings = withForm(settings, SearchChoice::AStar, false, false, false, false, true);
        return;
    }
    if (usesDeepening(settings)) {
        settings = withForm(settings, SearchChoice::AStar, false, false, false, true);
        return;
    }
    if (usesJumpPoints(settings)) {
        settings = withForm(settings, SearchChoice::AStar, false, false, true);
        return;
    }
    if (!usesTwoFrontiers(settings)) {
        const SearchChoice next = nextSearchChoice(settings.choice);
        // Past the last one-sided key come the two-frontier ones.
        const bool wrapped = static_cast<int>(next) == 0;
        // wrapped doubles as the twoFrontiers argument: a wrap enters the two-frontier table at
        // its first row, otherwise the key stays one-sided.
        settings =
            withForm(settings, wrapped ? kTwoFrontierKinds[0].oneSided : next, wrapped, false);
        return;
    }
    // The subtraction gives a row number only because twoFrontierKind points into
    // kTwoFrontierKinds.
    const auto index = static_cast<int>(twoFrontierKind(settings.choice) - kTwoFrontierKinds);
    if (index + 1 < kTwoFrontierCount) {
        settings = withForm(settings, kTwoFrontierKinds[index + 1].oneSided, true, false);
    } else {
        settings = withForm(settings, SearchChoice::AStar, false, true);
    }
}

const char* keyNameOf(const SearchSettings& settings) {
    if (usesReplanning(settings)) {
        return kReplanName;
    }
    if (usesAnyAngle(settings)) {
        return kAnyAngleName;
    }
    if (usesDeepening(settings)) {
        return kDeepeningName;
    }
    if (usesJumpPoints(settings)) {
        return kJumpPointName;
    }
    return usesTwoFrontiers(settings) ? twoFrontierKind(settings.choice)->name
                                      : searchKind(settings.choice).name;
}

const char* keyLabelOf(const SearchSettings& settings) {
    if (usesReplanning(settings)) {
        return kReplanLabel;
    }
    if (usesAnyAngle(settings)) {
        return kAnyAngleLabel;
    }
    if (usesDeepening(settings)) {
        return kDeepeningLabel;
    }
    if (usesJumpPoints(settings)) {
        return kJumpPointLabel;
    }
    return usesTwoFrontiers(settings) ? twoFrontierKind(settings.choice)->label
                                      : searchKind(settings.choice).label;
}

bool parseKeyName(const std::string& name, SearchSettings& settings) {
    SearchChoice choice = settings.choice;
    if (parseSearchName(name, choice)) {
        settings = withForm(settings, choice, false, false);
        return true;
    }
    if (name == kReplanName) {
        settings = withForm(settings, SearchChoice::AStar, false, false, false, false, true);
        return true;
    }
    if (name == kAnyAngleName) {
        settings = withForm(settings, SearchChoice::AStar, false, false, false, true);
        return true;
    }
    if (name == kDeepeningName) {
        settings = withForm(settings, SearchChoice::AStar, false, false, true);
        return true;
    }
    if (name == kJumpPointName) {
        settings = withForm(settings, SearchChoice::AStar, false, true);
        return true;
    }
    // Parsed into a copy, so a name that fails here leaves the caller's settings as they were.
    SearchSettings twoSided = settings;
    if (!parseTwoFrontierName(name, twoSided)) {
        return false;
    }
    // The copy may still carry a form flag of the earlier key; withForm clears it.
    settings = withForm(twoSided, twoSided.choice, true, false);
    return true;
}

// lastSeparator stands only before the final name, so both table lists get the plain separator
// twice.
std::string joinedKeyNames(const std::string& separator, const std::string& lastSeparator) {
    return joinedSearchNames(separator, separator) + separator +
           joinedTwoFrontierNames(separator, separator) + separator + kJumpPointName + separator +
           kDeepeningName + separator + kAnyAngleName + lastSeparator + kReplanName;
}

}  // namespace explorer
