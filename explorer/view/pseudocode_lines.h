// A search's pseudocode in the panel: its lines under one heading, the line the last record
// went through marked, as every key's panel shows it.
#pragma once

#include "panel_text.h"

#include <cstddef>
#include <vector>

namespace explorer {

struct PseudocodeLine {
    int indent;
    const char* text;
};

// "The search, at the last record" and the lines, line `current` marked (none when it is
// past the last).
void addPseudocodeLines(const PseudocodeLine* pseudocode, std::size_t count, int current,
                        std::vector<PanelLine>& lines);

template <std::size_t N>
void addPseudocodeLines(const PseudocodeLine (&pseudocode)[N], int current,
                        std::vector<PanelLine>& lines) {
    addPseudocodeLines(pseudocode, N, current, lines);
}

}  // namespace explorer
