// Stepping through an exercise one answer at a time.
#include "quiz_session.h"

namespace explorer {

QuizSession startQuizSession(const Trace& trace, std::size_t count) {
    QuizSession session;
    session.questions = nextPopQuestions(trace);
    if (count > 0 && count < session.questions.size()) {
        session.questions.resize(count);
    }
    session.on = !session.questions.empty();
    session.settings = trace.settings;
    session.traceSteps = trace.steps.size();
    return session;
}

bool quizSessionFits(const QuizSession& session, const Trace& trace) {
    return session.settings == trace.settings && session.traceSteps == trace.steps.size();
}

QuizMark answerQuizSession(QuizSession& session, const Trace& trace, CellPosition answer) {
    if (!session.on || session.next >= session.questions.size()) {
        session.on = false;
        return QuizMark{};
    }
    const QuizMark mark = markNextPop(trace, session.questions[session.next], answer);
    ++session.next;
    session.answers.push_back(answer);
    if (mark.right) {
        ++session.right;
    } else {
        session.missed.push_back(static_cast<std::int32_t>(session.next));
    }
    session.on = session.next < session.questions.size();
    return mark;
}

std::string quizSessionScore(const QuizSession& session) {
    std::string text = quizScoreText(session.right, static_cast<std::int32_t>(session.next));
    for (std::size_t i = 0; i < session.missed.size(); ++i) {
        text += i == 0 ? "; missed " : i + 1 == session.missed.size() ? " and " : ", ";
        text += std::to_string(session.missed[i]);
    }
    return text;
}

std::string quizResultText(const QuizSession& session, const std::string& link) {
    std::string text = link.empty() ? "" : "Lesson #" + link + "; ";
    text += "answers";
    for (const CellPosition& answer : session.answers) {
        text += " " + std::to_string(answer.x) + "," + std::to_string(answer.y);
    }
    return text + "; " + quizSessionScore(session);
}

}  // namespace explorer
