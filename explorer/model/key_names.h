// Every key a learner can choose by name: the one-sided searches of the key table, their
// two-frontier forms and jump point search, as the command line, files, links and the window's
// k read and write them.
#pragma once

#include "search_settings.h"

#include <string>

namespace explorer {

// The key after the settings' one: the one-sided keys in their order, the two-frontier ones,
// jump point search, round to the first.
void cycleKey(SearchSettings& settings);

// The name a trace, a file and the command line give the settings' key.
const char* keyNameOf(const SearchSettings& settings);

// How the panel names the settings' key.
const char* keyLabelOf(const SearchSettings& settings);

// Any key's name: false, and the settings untouched, for none of them; otherwise the key and
// its form (twoFrontiers, jumpPoints) set.
bool parseKeyName(const std::string& name, SearchSettings& settings);

// Every key's name, the one-sided ones first: "direction, distance, ... or jps".
std::string joinedKeyNames(const std::string& separator, const std::string& lastSeparator);

}  // namespace explorer
