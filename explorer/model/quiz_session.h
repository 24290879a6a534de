// An exercise in progress, of any kind: its questions, where the learner stands and the score.
#pragma once

#include "quiz.h"
#include "record_quiz.h"
#include "trace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

struct QuizSession {
    bool on = false;
    QuizKind kind = QuizKind::NextPop;
    std::vector<QuizQuestion> questions;  // next-pop's
    std::vector<RecordQuestion> records;  // the other kinds'
    std::size_t next = 0;                 // the question being asked
    std::int32_t right = 0;
    std::vector<std::int32_t> missed;  // the numbers of the questions answered wrong, from 1
    // As given, in turn, in the words --answers takes: "4,2", "2.4142137", "yes", "12".
    std::vector<std::string> answers;
    // The trace the questions are of, to notice when another search replaced it.
    SearchSettings settings;
    std::size_t traceSteps = 0;
};

// A fresh exercise of the kind on the trace, on when it has a question to ask: its first count
// questions, or all of them for a count of 0 (wrong-turn has one, or none for a cheapest path).
QuizSession startQuizSession(const Trace& trace, std::size_t count = 0);
QuizSession startQuizSession(const Trace& trace, QuizKind kind, std::size_t count);

// Whether the session's questions are the trace's.
bool quizSessionFits(const QuizSession& session, const Trace& trace);

// How many questions the session asks, and the record of the one asked now (its index into
// the steps; past the end once all are answered).
std::size_t quizQuestionCount(const QuizSession& session);
std::int32_t askedRecord(const QuizSession& session);
// The step a window stands at to ask the question: before its record, and for a parent record
// that first reaches its cell also before the open record that goes with it, so the record
// shown last does not tell a first reach from a switch.
std::int32_t askedStep(const QuizSession& session, const Trace& trace);

// Marks a next-pop answer to the question asked and moves on to the next; off after the last.
QuizMark answerQuizSession(QuizSession& session, const Trace& trace, CellPosition answer);
// The same for the other kinds, the answer in the words --answers takes.
TextMark answerQuizSession(QuizSession& session, const Trace& trace, const std::string& answer);

// "7 of 10 right", with "; missed 2, 5 and 9" when any was missed.
std::string quizSessionScore(const QuizSession& session);

// The result to copy: "Lesson #lesson=...; answers 0,0 1,0 4,2; 2 of 3 right; missed 3", the
// lesson left out when link is empty; the answers as --quiz KIND --answers takes them.
std::string quizResultText(const QuizSession& session, const std::string& link);

}  // namespace explorer
