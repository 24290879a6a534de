// Predict-the-next-step exercises marked against a trace: before each cell is closed the learner
// names the cell they expect to come out next, and a wrong answer is explained from the open
// list as the search held it.
#pragma once

#include "trace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

// next-pop: which cell is closed next; g-after: the g a cell has after a record; switch: whether
// a record switches a parent; wrong-turn: the record where the path goes wrong.
enum class QuizKind { NextPop, GAfter, Switch, WrongTurn };

// The kinds by the name typed after --quiz.
bool parseQuizKind(const std::string& name, QuizKind& kind);
const char* quizKindName(QuizKind kind);
// "next-pop, g-after, switch or wrong-turn"
std::string joinedQuizKindNames(const std::string& separator, const std::string& lastSeparator);

// One question: the record that closes a cell (never a stale one, which the pseudocode skips)
// and that cell, the right answer.
struct QuizQuestion {
    std::int32_t record = 0;
    CellPosition cell{0, 0};
};

// In the order of the search: the first is the start's own close.
std::vector<QuizQuestion> nextPopQuestions(const Trace& trace);

struct QuizMark {
    bool right = false;
    bool asked = false;  // there was a question to answer: false past the search's last close
    CellPosition expected{-1, -1};
    std::string reason;  // why the answer is wrong, in a sentence; empty when right
};

// The mark of an answer to the question; any cell, on the grid or not, is an answer.
QuizMark markNextPop(const Trace& trace, const QuizQuestion& question, CellPosition answer);

// Every answer in turn against the questions in order; an answer past the last question is
// wrong, with nothing to expect.
std::vector<QuizMark> markNextPopAnswers(const Trace& trace,
                                         const std::vector<CellPosition>& answers);

// "(7,4)"
std::string cellText(CellPosition cell);

// "7 of 10 right"
std::string quizScoreText(std::int32_t right, std::int32_t asked);

}  // namespace explorer
