// Stepping through an exercise one answer at a time.
#include "quiz_session.h"

namespace explorer {

namespace {

// Runs an exercise from its first question to the result text. startQuizSession fills one of two
// lists, questions for NextPop and records for the other kinds, and next is the index of the open
// question in it. Each accepted answer is marked first and then noted here, which moves next on
// and clears on after the last question. As next is raised before a miss is stored, missed holds
// numbers from 1: a wrong first answer is stored as 1.
void noteMark(QuizSession& session, bool right, const std::string& answer) {
    ++session.next;
    session.answers.push_back(answer);
    if (right) {
        ++session.right;
    } else {
        session.missed.push_back(static_cast<std::int32_t>(session.next));
    }
    session.on = session.next < quizQuestionCount(session);
}

}  // namespace

QuizSession startQuizSession(const Trace& trace, std::size_t count) {
    return startQuizSession(trace, QuizKind::NextPop, count);
}

// A count of 0, or one beyond the questions found, keeps them all; otherwise the earliest count
// remain. A trace that yields no question gives a session that is already off.
QuizSession startQuizSession(const Trace& trace, QuizKind kind, std::size_t count) {
    QuizSession session;
    session.kind = kind;
    if (kind == QuizKind::NextPop) {
        session.questions = nextPopQuestions(trace);
        if (count > 0 && count < session.questions.size()) {
            session.questions.resize(count);
        }
    } else {
        session.records = recordQuestions(trace, kind);
        if (count > 0 && count < session.records.size()) {
            session.records.resize(count);
        }
    }
    session.on = quizQuestionCount(session) > 0;
    session.settings = trace.settings;
    session.traceSteps = trace.steps.size();
    return session;
}

bool quizSessionFits(const QuizSession& session, const Trace& trace) {
    return session.settings == trace.settings && session.traceSteps == trace.steps.size();
}

std::size_t quizQuestionCount(const QuizSession& session) {
    return session.kind == QuizKind::NextPop ? session.questions.size() : session.records.size();
}

// Once the questions run out this is the number of records, one past the last index.
std::int32_t askedRecord(const QuizSession& session) {
    if (session.next >= quizQuestionCount(session)) {
        return static_cast<std::int32_t>(session.traceSteps);
    }
    return session.kind == QuizKind::NextPop ? session.questions[session.next].record
                                             : session.records[session.next].record;
}

// An open record of the same cell just before the asked one counts as part of its step: asked
// record 12 with that cell's open at 11 gives 11. The early return also keeps both lookups inside
// the trace.
std::int32_t askedStep(const QuizSession& session, const Trace& trace) {
    const std::int32_t record = askedRecord(session);
    if (session.kind == QuizKind::NextPop || record <= 0 ||
        static_cast<std::size_t>(record) >= trace.steps.size()) {
        return record;
    }
    const TraceRecord& asked = trace.steps[static_cast<std::size_t>(record)].record;
    const TraceRecord& before = trace.steps[static_cast<std::size_t>(record - 1)].record;
    const bool itsOpen = before.kind == StepOpen && before.x == asked.x && before.y == asked.y;
    return itsOpen ? record - 1 : record;
}

// A call for the wrong kind or after the last question switches the session off and returns an
// empty mark, with nothing counted.
QuizMark answerQuizSession(QuizSession& session, const Trace& trace, CellPosition answer) {
    if (!session.on || session.kind != QuizKind::NextPop ||
        session.next >= session.questions.size()) {
        session.on = false;
        return QuizMark{};
    }
    const QuizMark mark = markNextPop(trace, session.questions[session.next], answer);
    noteMark(session, mark.right, std::to_string(answer.x) + "," + std::to_string(answer.y));
    return mark;
}

TextMark answerQuizSession(QuizSession& session, const Trace& trace, const std::string& answer) {
    if (!session.on || session.kind == QuizKind::NextPop ||
        session.next >= session.records.size()) {
        session.on = false;
        return TextMark{};
    }
    const TextMark mark =
        markRecordAnswer(trace, session.kind, session.records[session.next], answer);
    noteMark(session, mark.right, answer);
    return mark;
}

// The score is out of the answers given so far, not all questions. Seven right of ten with 2, 5
// and 7 wrong reads "7 of 10 right; missed 2, 5 and 7".
std::string quizSessionScore(const QuizSession& session) {
    std::string text = quizScoreText(session.right, static_cast<std::int32_t>(session.next));
    for (std::size_t i = 0; i < session.missed.size(); ++i) {
        text += i == 0 ? "; missed " : i + 1 == session.missed.size() ? " and " : ", ";
        text += std::to_string(session.missed[i]);
    }
    return text;
}

// Without a link, answers 7,4 and 8,4 with the second wrong give "answers 7,4 8,4; 1 of 2 right;
// missed 2".
std::string quizResultText(const QuizSession& session, const std::string& link) {
    std::string text = link.empty() ? "" : "Lesson #" + link + "; ";
    text += "answers";
    for (const std::string& answer : session.answers) {
        text += " " + answer;
    }
    return text + "; " + quizSessionScore(session);
}

}  // namespace explorer
