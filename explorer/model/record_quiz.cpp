// Marking the record exercises from the trace's own figures: the g a parent record stores, the
// cell's earlier parent record, and the summary's first close above a cheapest cost.
#include "record_quiz.h"

#include "float_text.h"

#include <cstdlib>

namespace explorer {

namespace {

// Steps count from 0 and the learner's records from 1, so index 0 reads "record 1".
// recordQuestions adds the same 1 to its wrong-turn answer, and the two have to agree.
std::string recordName(std::int32_t index) {
    return "record " + std::to_string(index + 1);
}

CellPosition cellOf(const TraceStep& step) {
    return CellPosition{static_cast<std::int32_t>(step.record.x),
                        static_cast<std::int32_t>(step.record.y)};
}

CellPosition parentOf(const TraceStep& step) {
    return CellPosition{static_cast<std::int32_t>(step.record.parentX),
                        static_cast<std::int32_t>(step.record.parentY)};
}

// The parent record of the same cell before index, or -1 for a first reach.
std::int32_t earlierParentRecord(const Trace& trace, std::int32_t index) {
    const TraceStep& step = trace.steps[static_cast<std::size_t>(index)];
    // The test comes before the decrement, so the body sees index - 1 down to 0, and an index of 0
    // ends at once. Going backwards finds the latest earlier record: for a cell with parent
    // records at 3, 8 and 12, asking about 12 gives 8, the parent being replaced.
    for (std::int32_t i = index; i-- > 0;) {
        const TraceStep& earlier = trace.steps[static_cast<std::size_t>(i)];
        if (earlier.record.kind == StepParent && earlier.record.x == step.record.x &&
            earlier.record.y == step.record.y) {
            return i;
        }
    }
    return -1;
}

std::string gReason(const Trace& trace, std::int32_t index) {
    const TraceStep& step = trace.steps[static_cast<std::size_t>(index)];
    // Prints the same step.g that recordQuestions made the right answer from, so the reason and
    // the expected text show the same figure.
    return recordName(index) + " gives " + cellText(cellOf(step)) + " g " + floatText(step.g) +
           " by way of " + cellText(parentOf(step));
}

std::string switchReason(const Trace& trace, std::int32_t index) {
    const TraceStep& step = trace.steps[static_cast<std::size_t>(index)];
    const std::int32_t earlier = earlierParentRecord(trace, index);
    // This explains a "no" and the text below a "yes", from the same lookup that recordQuestions
    // decides the answer by.
    if (earlier < 0) {
        return recordName(index) + " gives " + cellText(cellOf(step)) + " its first parent, " +
               cellText(parentOf(step));
    }
    const TraceStep& old = trace.steps[static_cast<std::size_t>(earlier)];
    return recordName(index) + " switches " + cellText(cellOf(step)) + " from " +
           cellText(parentOf(old)) + ", g " + floatText(old.g) + ", to the cheaper " +
           cellText(parentOf(step)) + ", g " + floatText(step.g);
}

std::string wrongTurnReason(const Trace& trace) {
    const TraceSummary& summary = trace.summary;
    // Needs firstCostlyClose to be 0 or more, as it is used as an index unchecked. recordQuestions
    // asks a wrong-turn question only then, so a mark made from its questions keeps to this.
    const TraceStep& step = trace.steps[static_cast<std::size_t>(summary.firstCostlyClose)];
    return recordName(summary.firstCostlyClose) + " closes " + cellText(cellOf(step)) +
           ", a cell of the path, with g " +
           floatText(static_cast<float>(summary.costlyCloseCost)) + "; its cheapest is " +
           floatText(static_cast<float>(summary.costlyCloseCheapest));
}

std::string reasonFor(const Trace& trace, QuizKind kind, std::int32_t record) {
    switch (kind) {
        case QuizKind::GAfter:
            return gReason(trace, record);
        case QuizKind::Switch:
            return switchReason(trace, record);
        default:
            // Wrong-turn takes its record from the summary and not from the argument; both are the
            // same index, since recordQuestions copied it from there.
            return wrongTurnReason(trace);
    }
}

}  // namespace

std::vector<RecordQuestion> recordQuestions(const Trace& trace, QuizKind kind) {
    std::vector<RecordQuestion> questions;
    if (kind == QuizKind::WrongTurn) {
        const std::int32_t index = trace.summary.firstCostlyClose;
        // A negative index means that no close cost more than the cheapest, and the list stays
        // empty. An index of 11 becomes the one question {11, "12"}.
        if (index >= 0) {
            questions.push_back({index, std::to_string(index + 1)});
        }
        return questions;
    }
    // Questions follow the order of the steps, and answers are matched to them by position alone,
    // so another order here would mark answers against the wrong records.
    for (std::size_t i = 0; i < trace.steps.size(); ++i) {
        const TraceStep& step = trace.steps[i];
        if (step.record.kind != StepParent) {
            continue;
        }
        const std::int32_t index = static_cast<std::int32_t>(i);
        RecordQuestion question;
        question.record = index;
        if (kind == QuizKind::GAfter) {
            question.right = floatText(step.g);
        } else {
            // Each lookup walks back through the trace, to its beginning for a first reach, so the
            // work for a switch exercise can grow with the square of the trace's length.
            question.right = earlierParentRecord(trace, index) >= 0 ? "yes" : "no";
        }
        questions.push_back(question);
    }
    return questions;
}

std::string answerInPrint(QuizKind kind, const std::string& answer) {
    if (kind == QuizKind::GAfter) {
        // Reading as a float and printing it again gives every spelling of one value the same
        // text: "2.4142137" and "2.41421371" round to the same float and so compare equal.
        return floatText(std::strtof(answer.c_str(), nullptr));
    }
    if (kind == QuizKind::WrongTurn) {
        // Leading zeros say the same record.
        const std::size_t first = answer.find_first_not_of('0');
        // "012" becomes "12". Text with no other character than zeros, or none at all, becomes
        // "0", which matches no record because they count from 1.
        return first == std::string::npos ? "0" : answer.substr(first);
    }
    return answer;
}

TextMark markRecordAnswer(const Trace& trace, QuizKind kind, const RecordQuestion& question,
                          const std::string& answer) {
    TextMark mark;
    mark.asked = true;
    mark.expected = question.right;
    // Only the learner's text is put in print form here, as question.right was already written
    // that way by recordQuestions.
    mark.right = answerInPrint(kind, answer) == question.right;
    if (!mark.right) {
        mark.reason = reasonFor(trace, kind, question.record);
    }
    return mark;
}

std::vector<TextMark> markRecordAnswers(const Trace& trace, QuizKind kind,
                                        const std::vector<std::string>& answers) {
    const std::vector<RecordQuestion> questions = recordQuestions(trace, kind);
    std::vector<TextMark> marks;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (i < questions.size()) {
            marks.push_back(markRecordAnswer(trace, kind, questions[i], answers[i]));
            continue;
        }
        // A fresh mark already has right and asked false and expected empty, so only the reason is
        // set. Three answers to two questions give three marks, this being the last.
        TextMark mark;
        mark.reason = kind == QuizKind::WrongTurn ? "the exercise asks one question"
                                                  : "the search sets no more parents";
        marks.push_back(mark);
    }
    return marks;
}

}  // namespace explorer
