// The lines of the explorer's panel, worked out from the trace and the step alone, so what
// it says can be checked without a window.
#pragma once

#include "search_settings.h"
#include "trace.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace explorer {

struct StepState;

enum class PanelTone { Heading, Plain, Quiet, Alert };

struct PanelLine {
    std::string text;
    PanelTone tone = PanelTone::Plain;
    bool marked = false;  // drawn on a highlight: the next pop, the algorithm's current line
    int indent = 0;       // levels the line stands in from the column's edge
};

// Everything the panel reports on. trace is null when no search has run on the grid as it is.
struct PanelInput {
    SearchSettings settings;
    const Trace* trace = nullptr;
    std::int32_t step = 0;
    // The marks at that step when the caller keeps them, so a large trace is not replayed for
    // every frame; null: worked out here.
    const StepState* state = nullptr;
    bool playing = false;
    std::int32_t paceMs = 100;
    // The cell under the pointer, or -1 when it is off the grid.
    std::int32_t hoverX = -1;
    std::int32_t hoverY = -1;
    // The goal's figures under each key on the same grid and rules, in kSearchKinds order.
    const std::array<TraceSummary, kSearchChoiceCount>* comparison = nullptr;
    // Every cell's exact cheapest cost from the start under the trace's rules (NaN where no
    // route reaches), for the cell under the pointer; null when not known.
    const std::vector<double>* cheapestCosts = nullptr;
    const GridSetup* setup = nullptr;  // the grid as it is now
    std::string fileName;
    bool unsaved = false;
    // The scenario's problem shown under the grid's name, and its expected length under the
    // path's cost; empty without a scenario.
    std::string scenario;
    std::string expectedLength;
    std::string message;
    // A prediction is asked: the next record and the open list's order are not given away.
    bool answerHidden = false;
    // The question asked, said where the next record would be (empty: the next close's).
    std::string hiddenNext;
    // A wrong-turn exercise is asked: where the path went wrong is not given away.
    bool wrongTurnHidden = false;
    // The grid is the stealth demo's map: its weights are terrain levels.
    bool stealthLevels = false;
    // Whether the cells are drawn large enough to paint; not given, only the demos' grid is.
    std::optional<bool> paintable;
    // The chosen key's search is being made beside the window: no key is to be chosen.
    bool searching = false;
};

// The first column: the key and rules, the step, the cell under the pointer, the result.
std::vector<PanelLine> panelLines(const PanelInput& input);

// The second column: the open list at the step and the algorithm with its current line.
std::vector<PanelLine> sidePanelLines(const PanelInput& input);

// The entry the search takes next at step k, on the grid as a frame; false at the end of the
// log or with an empty open list.
bool nextPop(const Trace& trace, std::int32_t step, std::int32_t& x, std::int32_t& y);

struct PanelColumns {
    std::vector<PanelLine> first;
    std::vector<PanelLine> second;
    std::vector<PanelLine> help;
};

// "Open (3,0)", "Close (1,1), stale", "Parent (3,1) <- (3,0), g 1, key 4".
std::string describeTraceStep(const TraceStep& step);

}  // namespace explorer

namespace explorer {

// A cost as a reader compares it (six decimals, trailing zeros dropped), and a path's cost over
// the cheapest as a ratio ("1.204", "-" without a cheapest).
std::string readableCost(double cost);
std::string ratioText(float cost, float cheapest);

}  // namespace explorer
