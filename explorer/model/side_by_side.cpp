// The compared searches' list, their shared step and the lines under each picture.
#include "side_by_side.h"

#include "float_text.h"
#include "quoted_text.h"
#include "step_state.h"

#include <algorithm>

namespace explorer {

namespace {

// One search of the list: its key, then the parts it differs in, each told apart by its name.
bool parseCompared(const std::string& text, const SearchSettings& base, SearchSettings& search,
                   std::string& error) {
    // The text is cut at every colon, empty pieces included, so parts always holds at least one
    // entry and parts[0] can be read without a check. "weighted:octile:3.5" gives three parts: the
    // key, then two to be told apart below.
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(':', begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? end : end - begin));
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    // Work goes on in a copy, so a part left out keeps base's value and a failure leaves the
    // caller's search as it was.
    SearchSettings read = base;
    // Side by side holds one-sided searches: a two-frontier or jump point base gives its rules.
    read.twoFrontiers = false;
    read.jumpPoints = false;
    read.iterativeDeepening = false;
    read.anyAngle = false;
    read.replanning = false;
    if (!parseSearchName(parts[0], read.choice)) {
        error = quotedWord(parts[0]) + " is not a key; choose " + joinedSearchNames(", ", " or ");
        return false;
    }
    bool ruleSeen = false;
    bool heuristicSeen = false;
    bool weightSeen = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // Each part goes to the first kind that accepts it, tried in the order rule, distance,
        // weight. A kind already given is skipped, so a second move rule cannot overwrite the
        // first and ends in the error instead.
        const bool rule = !ruleSeen && parseDiagonalRule(part, read.diagonals);
        const bool heuristic = !rule && !heuristicSeen && parseHeuristic(part, read.heuristic);
        const bool weight = !rule && !heuristic && !weightSeen && parseWeight(part, read.weight);
        if (!rule && !heuristic && !weight) {
            error = quotedWord(part) + " in " + quotedWord(text) +
                    " is not a move rule, a distance or a weight it has not been given";
            return false;
        }
        ruleSeen = ruleSeen || rule;
        heuristicSeen = heuristicSeen || heuristic;
        weightSeen = weightSeen || weight;
    }
    search = read;
    return true;
}

// The differences are taken from default settings, not from the base a list was parsed with, so
// the text gives the same searches only when read back over those defaults.
std::string comparedText(const SearchSettings& search) {
    const SearchSettings plain;
    std::string text = searchKind(search.choice).name;
    if (search.diagonals != plain.diagonals) {
        text += std::string(":") + diagonalRuleRow(search.diagonals).name;
    }
    if (search.heuristic != plain.heuristic) {
        text += std::string(":") + heuristicRow(search.heuristic).name;
    }
    if (search.weight != plain.weight) {
        text += ":" + floatText(search.weight);
    }
    return text;
}

// Counts first closes only. The test must stay the same as the one in recordsAtSharedStep, or the
// last shared step would no longer show every trace whole.
std::int32_t closesOf(const Trace& trace) {
    std::int32_t closes = 0;
    for (const TraceStep& step : trace.steps) {
        closes += step.record.kind == StepClose && !step.record.stale ? 1 : 0;
    }
    return closes;
}

}  // namespace

bool parseCompareList(const std::string& text, const SearchSettings& base,
                      std::vector<SearchSettings>& searches, std::string& error) {
    std::vector<SearchSettings> read;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(',', begin);
        const std::string one = text.substr(begin, end == std::string::npos ? end : end - begin);
        SearchSettings search;
        // Tested before parsing, so a fifth entry is reported as one too many even when it is
        // malformed or empty, as after a trailing comma.
        if (read.size() == static_cast<std::size_t>(kMostCompared)) {
            error = "it compares at most " + std::to_string(kMostCompared) + " searches";
            return false;
        }
        if (!parseCompared(one, base, search, error)) {
            return false;
        }
        read.push_back(search);
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    if (read.size() < static_cast<std::size_t>(kFewestCompared)) {
        error = "it compares at least " + std::to_string(kFewestCompared) +
                " searches, separated by commas";
        return false;
    }
    // The caller's list is replaced only once every entry and the count have passed.
    searches = read;
    return true;
}

std::string compareListText(const std::vector<SearchSettings>& searches) {
    std::string text;
    for (const SearchSettings& search : searches) {
        text += (text.empty() ? "" : ",") + comparedText(search);
    }
    return text;
}

bool parseCompareBy(const std::string& name, CompareBy& by) {
    if (name == "records" || name == "closed") {
        by = name == "records" ? CompareBy::Records : CompareBy::Closed;
        return true;
    }
    return false;
}

const char* compareByName(CompareBy by) {
    return by == CompareBy::Records ? "records" : "closed";
}

std::int32_t recordsAtSharedStep(const Trace& trace, CompareBy by, std::int32_t t) {
    const auto total = static_cast<std::int32_t>(trace.steps.size());
    if (by == CompareBy::Records) {
        // A trace shorter than the others stays at its end while they go on.
        return std::clamp(t, 0, total);
    }
    std::int32_t closes = 0;
    for (std::int32_t k = 0; k < total; ++k) {
        const TraceStep& step = trace.steps[static_cast<std::size_t>(k)];
        // The count rises only for a first close, as && stops before closes++ otherwise. With
        // first closes at records 1 and 4 of 5, t = 0 shows 1 record, t = 1 shows 4 and t = 2
        // finds no further close, so all 5 are shown.
        if (step.record.kind == StepClose && !step.record.stale && closes++ == t) {
            return k;
        }
    }
    return total;
}

// The result is itself a valid step, so shared steps run from 0 to it inclusive. No traces give 0.
std::int32_t sharedStepCount(const std::vector<Trace>& traces, CompareBy by) {
    std::int32_t longest = 0;
    for (const Trace& trace : traces) {
        const std::int32_t length = by == CompareBy::Records
                                        ? static_cast<std::int32_t>(trace.steps.size())
                                        : closesOf(trace);
        longest = length > longest ? length : longest;
    }
    return longest;
}

}  // namespace explorer
