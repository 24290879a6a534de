// A search's pseudocode in the panel, the same for every key.
#include "pseudocode_lines.h"

namespace explorer {

void addPseudocodeLines(const PseudocodeLine* pseudocode, std::size_t count, int current,
                        std::vector<PanelLine>& lines) {
    lines.push_back({"The search, at the last record", PanelTone::Heading});
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back({pseudocode[i].text, PanelTone::Plain, static_cast<int>(i) == current,
                         pseudocode[i].indent});
    }
}

}  // namespace explorer
