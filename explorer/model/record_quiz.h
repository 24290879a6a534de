// Exercises asked of single records rather than of the open list: the g a cell has after a
// record, whether a record switches a parent, and the record where a path goes wrong.
#pragma once

#include "quiz.h"
#include "trace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

// One question about a record (its index into the steps) and its right answer as the panel
// prints it: a g ("2.4142137"), "yes" or "no", or a record number counted from 1.
struct RecordQuestion {
    std::int32_t record = 0;
    std::string right;
};

// g-after and switch ask of every parent record in the search's order (the records that set a
// g and a parent: a first reach or a cheaper route); wrong-turn asks one question, of the
// whole trace, and has none when the path is a cheapest one.
std::vector<RecordQuestion> recordQuestions(const Trace& trace, QuizKind kind);

struct TextMark {
    bool right = false;
    bool asked = false;  // false past the last question
    std::string expected;
    std::string reason;  // why the right answer is right, when the answer is wrong
};

// The answer as a question of the kind compares it: a g by the float it reads as, written as
// the panel writes one ("1.0" and "1" are the same g), others as typed.
std::string answerInPrint(QuizKind kind, const std::string& answer);

// The mark of one answer to the question.
TextMark markRecordAnswer(const Trace& trace, QuizKind kind, const RecordQuestion& question,
                          const std::string& answer);

// Every answer in turn against the kind's questions; one past the last is wrong.
std::vector<TextMark> markRecordAnswers(const Trace& trace, QuizKind kind,
                                        const std::vector<std::string>& answers);

}  // namespace explorer
