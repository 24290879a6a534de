// search_explorer --quiz: a learner's answers marked against the search of a grid, without a
// window, for checking and for course tools.
#pragma once

#include "command_line.h"
#include "trace.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace explorer {

// Answers as typed: "x,y" pairs of whole numbers between blanks. False, with the one line
// that says why, for anything else or for no pair at all.
bool parseAnswerList(const std::string& text, std::vector<CellPosition>& answers,
                     std::string& error);

// One line an answer, "3 6,5 wrong 7,4 (7,4) has key ...", then "N of M right", on out.
void writeQuizMarks(const Trace& trace, const std::vector<CellPosition>& answers,
                    std::ostream& out);

// Loads the grid, searches it and marks the answers: 0, or 1 when the grid cannot be
// searched, or 2 for a malformed answer list, each failure one line on err.
int runQuiz(const char* programName, const ExplorerOptions& options, std::ostream& out,
            std::ostream& err);

}  // namespace explorer
