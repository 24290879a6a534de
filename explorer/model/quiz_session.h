// A next-close exercise in progress: its questions, where the learner stands and the score.
#pragma once

#include "quiz.h"
#include "trace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

struct QuizSession {
    bool on = false;
    std::vector<QuizQuestion> questions;
    std::size_t next = 0;  // the question being asked
    std::int32_t right = 0;
    std::vector<std::int32_t> missed;   // the numbers of the questions answered wrong, from 1
    std::vector<CellPosition> answers;  // as given, in turn
    // The trace the questions are of, to notice when another search replaced it.
    SearchSettings settings;
    std::size_t traceSteps = 0;
};

// A fresh exercise on the trace, on when it has a question to ask: its first count questions,
// or all of them for a count of 0.
QuizSession startQuizSession(const Trace& trace, std::size_t count = 0);

// Whether the session's questions are the trace's.
bool quizSessionFits(const QuizSession& session, const Trace& trace);

// Marks the answer to the question asked and moves on to the next; off after the last.
QuizMark answerQuizSession(QuizSession& session, const Trace& trace, CellPosition answer);

// "7 of 10 right", with "; missed 2, 5 and 9" when any was missed.
std::string quizSessionScore(const QuizSession& session);

// The result to copy: "Lesson #lesson=...; answers 0,0 1,0 4,2; 2 of 3 right; missed 3", the
// lesson left out when link is empty.
std::string quizResultText(const QuizSession& session, const std::string& link);

}  // namespace explorer
