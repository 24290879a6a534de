// Marking a list of answers typed on the command line.
#include "quiz_run.h"

#include "explorer_startup.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "quiz.h"
#include "quoted_text.h"
#include "record_quiz.h"
#include "search_choice.h"

#include <cstdint>
#include <ostream>
#include <sstream>

namespace explorer {

namespace {

// A whole number, digits only; one too large for any grid is kept as the largest int, which
// names no cell.
bool parseWhole(const std::string& text, std::int32_t& value) {
    // The empty text needs its own test, because find_first_not_of finds nothing to object to in
    // it. A sign, a blank or a point is refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    std::int64_t number = 0;
    for (const char digit : text) {
        number = number * 10 + (digit - '0');
        // Capping after every digit keeps the sum within 64 bits however long the text is: the
        // largest step is 2147483647 * 10 + 9. Once capped, any further digit lands above the
        // limit and is capped again.
        if (number > INT32_MAX) {
            number = INT32_MAX;
        }
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

bool parseAnswer(const std::string& word, CellPosition& cell) {
    // Only the first comma splits the word, so 3,4,5 leaves "4,5" as its second part, which
    // parseWhole refuses. For "3,a" cell.x is already set when the answer is refused.
    const std::size_t comma = word.find(',');
    return comma != std::string::npos && parseWhole(word.substr(0, comma), cell.x) &&
           parseWhole(word.substr(comma + 1), cell.y);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Digits with at most one point, which has digits on both sides: "3", "2.4142137".
bool isNumberWord(const std::string& word) {
    const std::size_t point = word.find('.');
    const std::string whole = word.substr(0, point);
    // Without a point the whole word is in whole, and the "1" merely lets the second test pass.
    // "3." has an empty fraction and ".5" an empty whole, so both fail; in 1.2.3 the fraction is
    // "2.3", and its point fails it.
    const std::string fraction = point == std::string::npos ? "1" : word.substr(point + 1);
    const auto digitsOnly = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return digitsOnly(whole) && digitsOnly(fraction);
}

// Blanks at the ends or in a row make no empty words: "  3   5 " gives 3 and 5. A text of blanks
// alone gives an empty list, which both parsers report as no answer.
std::vector<std::string> blankSeparatedWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        if (isBlank(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end])) {
            ++end;
        }
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

bool parseWordAnswers(QuizKind kind, const std::string& text, std::vector<std::string>& answers,
                      std::string& error) {
    std::vector<std::string> words = blankSeparatedWords(text);
    if (words.empty()) {
        error = std::string("--answers needs at least one ") +
                (kind == QuizKind::Switch ? "yes or no" : "number");
        return false;
    }
    // Tested before the words are looked at, so two answers to wrong-turn get this message even if
    // one is malformed too.
    if (kind == QuizKind::WrongTurn && words.size() != 1) {
        error = "--answers for wrong-turn is one record number, not " +
                std::to_string(words.size()) + " answers";
        return false;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // yes and no must be in lower case. The digits test in the last branch would let an empty
        // word through, but blankSeparatedWords makes none.
        const bool good = kind == QuizKind::Switch ? word == "yes" || word == "no"
                          : kind == QuizKind::GAfter
                              ? isNumberWord(word)
                              : word.find_first_not_of("0123456789") == std::string::npos;
        if (!good) {
            error = "--answers: answer " + std::to_string(i + 1) + ", " + quotedWord(word) +
                    ", is not " +
                    (kind == QuizKind::Switch   ? "yes or no"
                     : kind == QuizKind::GAfter ? "a number (digits, and a point between digits)"
                                                : "a record number (digits only)");
            return false;
        }
    }
    // Set only once every word has passed, so a refusal leaves answers as it was. parseAnswerList
    // differs: it clears its list first and fills it as it goes.
    answers = std::move(words);
    return true;
}

void writeRecordQuizMarks(const Trace& trace, QuizKind kind,
                          const std::vector<std::string>& answers, std::ostream& out) {
    const std::vector<TextMark> marks = markRecordAnswers(trace, kind, answers);
    std::int32_t right = 0;
    // marks[i] is printed beside answers[i], so the marking must give no more marks than there are
    // answers.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const TextMark& mark = marks[i];
        // An answer with asked false gets a - for the expected value, so the reason still starts
        // at the same field of the line.
        out << i + 1 << ' ' << answers[i] << ' ' << (mark.right ? "right" : "wrong") << ' '
            << (mark.asked ? mark.expected : std::string("-"));
        if (!mark.right) {
            out << ' ' << mark.reason;
        }
        out << '\n';
        right += mark.right ? 1 : 0;
    }
    out << quizScoreText(right, static_cast<std::int32_t>(marks.size())) << '\n';
}

std::string noWrongTurnReason(const Trace& trace) {
    // A negative firstCostlyClose means that no record went wrong; 0 is already a record.
    if (trace.summary.firstCostlyClose >= 0) {
        return "";
    }
    const SearchKind& kind = searchKind(trace.settings.choice);
    // This case has to come before the other two, since both speak of a cheapest path and a search
    // that misses the goal has found none.
    if (!trace.summary.reached) {
        return std::string("--quiz wrong-turn: the ") + kind.name +
               " search does not reach the goal, so it has no path to go wrong";
    }
    // A Cheapest key rules out a wrong turn by its promise, so another key is suggested. Other
    // kinds reach the last return, where the reason holds for this grid alone.
    if (kind.promise == KeyPromise::Cheapest) {
        return std::string("--quiz wrong-turn: ") + kind.name +
               " finds a cheapest path, so no record goes wrong; ask it of a greedy key";
    }
    return std::string("--quiz wrong-turn: the ") + kind.name +
           " search finds a cheapest path on this grid, so no record goes wrong";
}

bool parseAnswerList(const std::string& text, std::vector<CellPosition>& answers,
                     std::string& error) {
    answers.clear();
    for (const std::string& word : blankSeparatedWords(text)) {
        CellPosition cell{0, 0};
        if (!parseAnswer(word, cell)) {
            // The list holds the answers accepted so far, so its size plus one is the place of the
            // refused word: after 6,5 and 7,4 a bad word is answer 3.
            error = "--answers: answer " + std::to_string(answers.size() + 1) + ", " +
                    quotedWord(word) + ", is not x,y (two whole numbers and a comma)";
            return false;
        }
        answers.push_back(cell);
    }
    if (answers.empty()) {
        error = "--answers needs at least one x,y";
        return false;
    }
    return true;
}

void writeQuizMarks(const Trace& trace, const std::vector<CellPosition>& answers,
                    std::ostream& out) {
    const std::vector<QuizMark> marks = markNextPopAnswers(trace, answers);
    std::int32_t right = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const QuizMark& mark = marks[i];
        // Printed from the parsed numbers and not as typed: 03,4 shows as 3,4, and a number too
        // large shows as 2147483647.
        out << i + 1 << ' ' << answers[i].x << ',' << answers[i].y << ' '
            << (mark.right ? "right" : "wrong") << ' ';
        if (mark.asked) {
            out << mark.expected.x << ',' << mark.expected.y;
        } else {
            out << '-';
        }
        if (!mark.right) {
            out << ' ' << mark.reason;
        }
        out << '\n';
        right += mark.right ? 1 : 0;
    }
    out << quizScoreText(right, static_cast<std::int32_t>(marks.size())) << '\n';
}

int runQuiz(const char* programName, const ExplorerOptions& options, std::ostream& out,
            std::ostream& err) {
    std::vector<CellPosition> answers;
    std::vector<std::string> words;
    std::string message;
    // The answers are parsed before the grid is read, so a malformed list returns 2 even if the
    // grid cannot be loaded either. Only one of answers and words is filled, according to the
    // kind.
    const bool parsed = options.quiz == QuizKind::NextPop
                            ? parseAnswerList(options.answers, answers, message)
                            : parseWordAnswers(options.quiz, options.answers, words, message);
    if (!parsed) {
        err << programName << ": " << message << '\n';
        return 2;
    }
    GridSetup setup;
    GridFileChoices choices;
    if (!loadGridFile(options.gridPath, setup, choices, message)) {
        err << programName << ": " << message << '\n';
        return 1;
    }
    if (!setup.hasStart() || !setup.hasGoal()) {
        err << programName << ": " << shownPath(options.gridPath) << ": the grid has no "
            << (setup.hasStart() ? "goal" : "start") << " to search for\n";
        return 1;
    }
    const Trace trace = buildTrace(setup, settingsFor(options, choices));
    if (options.quiz == QuizKind::NextPop) {
        writeQuizMarks(trace, answers, out);
        return 0;
    }
    // Known only once the search has run. noWrongTurnReason tests the same field, so its text
    // cannot be empty here.
    if (options.quiz == QuizKind::WrongTurn && trace.summary.firstCostlyClose < 0) {
        err << programName << ": " << noWrongTurnReason(trace) << '\n';
        return 2;
    }
    writeRecordQuizMarks(trace, options.quiz, words, out);
    return 0;
}

}  // namespace explorer
