// Marking the next-close exercise: the questions are the trace's live close records, and the
// reasons compare the learner's cell with the right one as the replayed open list holds them.
#include "quiz.h"

#include "open_list.h"

#include <cstdio>

namespace explorer {

namespace {

// Two keys with the fewest decimals (two at least) that tell them apart, as far as a float
// can: 16.23 and 16.65, or 3.4142 and 3.4143.
void keyTexts(float first, float second, std::string& firstText, std::string& secondText) {
    char a[32];
    char b[32];
    for (int decimals = 2; decimals <= 9; ++decimals) {
        std::snprintf(a, sizeof a, "%.*f", decimals, static_cast<double>(first));
        std::snprintf(b, sizeof b, "%.*f", decimals, static_cast<double>(second));
        if (std::string(a) != b || first == second) {
            break;
        }
    }
    firstText = a;
    secondText = b;
}

std::string wrongReason(const std::vector<OpenEntry>& entries, const QuizQuestion& question,
                        CellPosition answer) {
    const OpenEntry* yours = liveEntryOf(entries, answer.x, answer.y);
    if (yours == nullptr) {
        return cellText(answer) + " is not on the open list";
    }
    const OpenEntry* right = liveEntryOf(entries, question.cell.x, question.cell.y);
    if (right == nullptr) {
        // The trace and its replay disagree; say what is known rather than invent a reason.
        return cellText(question.cell) + " comes out before your " + cellText(answer);
    }
    std::string rightKey;
    std::string yourKey;
    keyTexts(right->key, yours->key, rightKey, yourKey);
    if (right->key < yours->key) {
        return cellText(question.cell) + " has key " + rightKey + " and comes out before your " +
               cellText(answer) + ", key " + yourKey;
    }
    // Equal keys (or keys that do not compare) leave the order to the heap: an entry sifts
    // up only past a strictly greater key, so the one on top is not the first pushed.
    return cellText(question.cell) + " and your " + cellText(answer) + " tie at key " + rightKey +
           "; of equal keys the heap takes the one its sifting left on top, not the first "
           "pushed, and that is " +
           cellText(question.cell);
}

}  // namespace

namespace {

struct QuizKindRow {
    QuizKind kind;
    const char* name;
};

constexpr QuizKindRow kQuizKinds[] = {
    {QuizKind::NextPop, "next-pop"},
    {QuizKind::GAfter, "g-after"},
    {QuizKind::Switch, "switch"},
    {QuizKind::WrongTurn, "wrong-turn"},
};

}  // namespace

bool parseQuizKind(const std::string& name, QuizKind& kind) {
    for (const QuizKindRow& row : kQuizKinds) {
        if (name == row.name) {
            kind = row.kind;
            return true;
        }
    }
    return false;
}

const char* quizKindName(QuizKind kind) {
    for (const QuizKindRow& row : kQuizKinds) {
        if (row.kind == kind) {
            return row.name;
        }
    }
    return kQuizKinds[0].name;
}

std::string joinedQuizKindNames(const std::string& separator, const std::string& lastSeparator) {
    std::string text;
    const std::size_t count = sizeof kQuizKinds / sizeof kQuizKinds[0];
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += i + 1 == count ? lastSeparator : separator;
        }
        text += kQuizKinds[i].name;
    }
    return text;
}

std::vector<QuizQuestion> nextPopQuestions(const Trace& trace) {
    std::vector<QuizQuestion> questions;
    for (std::size_t i = 0; i < trace.steps.size(); ++i) {
        const TraceRecord& record = trace.steps[i].record;
        if (record.kind == StepClose && !record.stale) {
            QuizQuestion question;
            question.record = static_cast<std::int32_t>(i);
            question.cell = CellPosition{static_cast<std::int32_t>(record.x),
                                         static_cast<std::int32_t>(record.y)};
            questions.push_back(question);
        }
    }
    return questions;
}

QuizMark markNextPop(const Trace& trace, const QuizQuestion& question, CellPosition answer) {
    QuizMark mark;
    mark.asked = true;
    mark.expected = question.cell;
    mark.right = answer == question.cell;
    if (!mark.right) {
        mark.reason = wrongReason(openListAtStep(trace, question.record), question, answer);
    }
    return mark;
}

std::vector<QuizMark> markNextPopAnswers(const Trace& trace,
                                         const std::vector<CellPosition>& answers) {
    const std::vector<QuizQuestion> questions = nextPopQuestions(trace);
    std::vector<QuizMark> marks;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (i < questions.size()) {
            marks.push_back(markNextPop(trace, questions[i], answers[i]));
        } else {
            QuizMark past;
            past.reason = "the search closes no more cells";
            marks.push_back(past);
        }
    }
    return marks;
}

std::string cellText(CellPosition cell) {
    return "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
}

std::string quizScoreText(std::int32_t right, std::int32_t asked) {
    return std::to_string(right) + " of " + std::to_string(asked) + " right";
}

}  // namespace explorer
