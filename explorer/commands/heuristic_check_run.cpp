// Writing the heuristic check as text a teacher can read beside the grid.
#include "heuristic_check_run.h"

#include "explorer_startup.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "quiz.h"
#include "quoted_text.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace explorer {

namespace {

// Measures a grid's estimate against the true costs to its goal and prints the findings as plain
// text. runHeuristicCheck loads the grid, settles the search settings from the options and the
// file's own choices, and passes the result of checkHeuristic to writeHeuristicCheck, which prints
// the cost table, then the two lists, then the worst case. A grid that fails to load or has no
// goal ends the run before anything reaches out.
std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Each cell in seven columns: its cost, or # for a cell not passable, - for one with no route.
void writeCosts(const GridSetup& setup, const HeuristicCheck& check, std::ostream& out) {
    out << "true cost to the goal (# not passable, - no route to the goal):\n";
    for (std::int32_t y = 0; y < setup.height; ++y) {
        std::string line;
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const double cost = check.trueCost[setup.indexOf(x, y)];
            // The passable test comes first, so a blocked cell shows # whatever cost is stored for
            // it.
            std::string cell = setup.at(x, y).walkable != 1 ? "#"
                               : cost == kNoRoute           ? "-"
                                                            : figure(cost);
            // Pads on the left to seven characters: 12.50 has five, so two blanks go before it. A
            // text of seven or more, such as 1234.56, still gets one blank; without that case the
            // unsigned subtraction could wrap.
            line += std::string(cell.size() < 7 ? 7 - cell.size() : 1, ' ') + cell;
        }
        out << line << '\n';
    }
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void writeHeuristicCheck(const GridSetup& setup, const SearchSettings& settings,
                         const HeuristicCheck& check, std::ostream& out) {
    writeCosts(setup, check, out);
    out << "estimate: " << figure(check.weight) << " x " << heuristicRow(settings.heuristic).name
        << " with " << diagonalRuleRow(settings.diagonals).name << " diagonals\n";
    out << counted(check.inadmissible.size(), "cell", "cells")
        << " where W x h exceeds the true cost:\n";
    for (const Overestimate& over : check.inadmissible) {
        // The excess is taken from the unrounded values, so it may not match the two figures
        // beside it: 2.344 and 1.336 print as 2.34 and 1.34, but over by 1.01.
        out << "  " << cellText(over.cell) << " W x h " << figure(over.estimate) << ", true cost "
            << figure(over.trueCost) << ", over by " << figure(over.estimate - over.trueCost)
            << '\n';
    }
    out << counted(check.inconsistent.size(), "move", "moves")
        << " where W x h drops by more than the move costs:\n";
    for (const InconsistentMove& move : check.inconsistent) {
        out << "  " << cellText(move.from) << " to " << cellText(move.to) << ": W x h "
            << figure(move.fromEstimate) << " > move " << figure(move.moveCost) << " + W x h "
            << figure(move.toEstimate) << '\n';
    }
    out << "worst overestimate " << figure(check.worstOverestimate);
    // worstCell is read only when some cell was overestimated; otherwise the line ends after the
    // figure.
    if (!check.inadmissible.empty()) {
        out << " at " << cellText(check.worstCell);
    }
    out << '\n';
}

int runHeuristicCheck(const char* programName, const ExplorerOptions& options, std::ostream& out,
                      std::ostream& err) {
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    if (!loadGridFile(options.gridPath, setup, choices, message)) {
        err << programName << ": " << message << '\n';
        return 1;
    }
    if (!setup.hasGoal()) {
        err << programName << ": " << shownPath(options.gridPath)
            << ": the grid has no goal to measure the costs to\n";
        return 1;
    }
    const SearchSettings settings = settingsFor(options, choices);
    writeHeuristicCheck(setup, settings, checkHeuristic(setup, settings), out);
    return 0;
}

}  // namespace explorer
