// Two to four searches of one grid side by side, stepped together: by record, or by cells
// closed so that each shows the same amount of work.
#pragma once

#include "search_settings.h"
#include "trace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

constexpr int kFewestCompared = 2;
constexpr int kMostCompared = 4;

enum class CompareBy { Records, Closed };

struct SideBySide {
    std::vector<SearchSettings> searches;  // 2 to 4
    CompareBy by = CompareBy::Records;

    bool operator==(const SideBySide& other) const {
        return searches == other.searches && by == other.by;
    }
};

// "astar,distance:never,weighted:octile:3.5": each search is a key and, after colons, the
// move rule, the distance and the weight it differs in from base, in any order. False with the
// reason for a list that is not 2 to 4 such searches.
bool parseCompareList(const std::string& text, const SearchSettings& base,
                      std::vector<SearchSettings>& searches, std::string& error);

// The list as parseCompareList reads it back from the demos' rules: what each search differs
// in from them.
std::string compareListText(const std::vector<SearchSettings>& searches);

// "records" or "closed"; false for any other name.
bool parseCompareBy(const std::string& name, CompareBy& by);
const char* compareByName(CompareBy by);

// How many of the trace's records are shown at shared step t: t of them by record; by cells
// closed, every record before its (t + 1)-th close of a cell not closed before.
std::int32_t recordsAtSharedStep(const Trace& trace, CompareBy by, std::int32_t t);

// The last shared step: the longest of the traces, in records or in cells closed.
std::int32_t sharedStepCount(const std::vector<Trace>& traces, CompareBy by);

}  // namespace explorer
