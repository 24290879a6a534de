// search_explorer --quiz: a learner's answers marked against the search of a grid, without a
// window, for checking and for course tools.
#pragma once

#include "command_line.h"
#include "quiz.h"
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

// Answers to the record exercises as typed between blanks: numbers (digits, at most one point
// between digits) for g-after, yes or no for switch, one whole number for wrong-turn. False,
// with the one line that says why, for anything else or for no answer at all.
bool parseWordAnswers(QuizKind kind, const std::string& text, std::vector<std::string>& answers,
                      std::string& error);

// The same lines for a record exercise: "2 3.5 wrong 3 record 7 gives (2,1) g 3 ...".
void writeRecordQuizMarks(const Trace& trace, QuizKind kind,
                          const std::vector<std::string>& answers, std::ostream& out);

// Why a trace has no wrong turn to ask about, in a line; empty when it has one.
std::string noWrongTurnReason(const Trace& trace);

// Loads the grid, searches it and marks the answers: 0, or 1 when the grid cannot be
// searched, or 2 for a malformed answer list or a wrong-turn exercise on a path that is a
// cheapest one, each failure one line on err.
int runQuiz(const char* programName, const ExplorerOptions& options, std::ostream& out,
            std::ostream& err);

}  // namespace explorer
