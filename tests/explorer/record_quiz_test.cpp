// The record exercises: g-after and switch asked of every parent record, wrong-turn of the
// record where a path goes wrong, each marked against the trace and, on random grids, against
// what the tests work out from the records themselves; the answer lists, good and malformed.
#include "record_quiz.h"
#include "quiz_run.h"

#include "ascii_setup.h"
#include "command_line.h"
#include "file_bytes.h"
#include "float_text.h"
#include "grid_file.h"
#include "random_setup.h"
#include "scratch_dir.h"
#include "search_settings_of.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using explorer::QuizKind;
using explorer::SearchChoice;
using explorer::SearchSettings;
using explorer::Trace;

// Turns an answer list, spelled as on the command line, into the text of its marks. The parse is
// checked with EXPECT_TRUE because gtest's ASSERT macros need a function that returns void; after
// a failed parse the marking still runs, on whatever the list then holds.
std::string marksText(const Trace& trace, QuizKind kind, const std::string& answerText) {
    std::vector<std::string> answers;
    std::string error;
    EXPECT_TRUE(explorer::parseWordAnswers(kind, answerText, answers, error)) << error;
    std::ostringstream out;
    explorer::writeRecordQuizMarks(trace, kind, answers, out);
    return out.str();
}

// One search, one answer list and the whole text it must give. The score counts the answers given,
// not the questions there are: three answers to the two parent records of "S.G" score out of 3.
struct MarkCase {
    const char* what;
    // S is the start, G the goal, and a digit is the cost of entering that cell, so going straight
    // along "S5G" costs 5 + 1 = 6.
    std::vector<std::string> rows;
    SearchSettings settings;
    QuizKind kind;
    const char* answers;
    const char* expected;
};

// Record numbers in the marks count from 1. On "S.G" the start takes records 1 and 2, (1,0) is
// opened and given its parent by 3 and 4, it closes at 5, and (2,0) follows at 6 and 7; hence
// "record 7" for the second parent.
TEST(RecordQuiz, EachAnswerIsMarkedAgainstTheRecordItIsAskedOf) {
    // In the switch case (1,1) is first reached diagonally at 5 x 1.414214, about 7.07, and then
    // from (1,0) at 1 + 5 = 6, which makes the fifth answer yes. In the greedy case the goal
    // closes at g 6, while two diagonals through the lower row cost 2.828428.
    const MarkCase cases[] = {
        {"the g of each parent record, as printed, in other spellings too",
         {"S.G"},
         settingsOf(SearchChoice::Dijkstra),
         QuizKind::GAfter,
         "1.0 2 7",
         "1 1.0 right 1\n2 2 right 2\n3 7 wrong - the search sets no more parents\n"
         "2 of 3 right\n"},
        {"a g that is not the stored float",
         {"S.", ".G"},
         settingsOf(SearchChoice::Dijkstra),
         QuizKind::GAfter,
         "1 1 1.41",
         "1 1 right 1\n2 1 right 1\n"
         "3 1.41 wrong 1.414214 record 8 gives (1,1) g 1.414214 by way of (0,0)\n"
         "2 of 3 right\n"},
        {"first reaches are no switch",
         {"S.G"},
         settingsOf(SearchChoice::Dijkstra),
         QuizKind::Switch,
         "no yes",
         "1 no right no\n2 yes wrong no record 7 gives (2,0) its first parent, (1,0)\n"
         "1 of 2 right\n"},
        {"a cheaper route switches the parent",
         {"S..", ".5.", "..G"},
         settingsOf(SearchChoice::AStar),
         QuizKind::Switch,
         "no no no no yes yes",
         "1 no right no\n2 no right no\n3 no right no\n4 no right no\n5 yes right yes\n"
         "6 yes wrong no record 14 gives (2,1) its first parent, (1,0)\n"
         "5 of 6 right\n"},
        {"a greedy path that goes wrong at the goal's close",
         {"S5G", "..."},
         settingsOf(SearchChoice::Distance),
         QuizKind::WrongTurn,
         "3",
         "1 3 wrong 14 record 14 closes (2,0), a cell of the path, with g 6; its cheapest is "
         "2.828428\n0 of 1 right\n"},
        {"the right record, leading zeros and all",
         {"S5G", "..."},
         settingsOf(SearchChoice::Distance),
         QuizKind::WrongTurn,
         "014",
         "1 014 right 14\n1 of 1 right\n"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Trace trace = explorer::buildTrace(makeAsciiSetup(c.rows), c.settings);
        // The whole text is compared, so a change to the wording, the line order or the closing
        // newline of the marks has to be made in the table too.
        EXPECT_EQ(marksText(trace, c.kind, c.answers), c.expected);
    }
}

// Over random weighted grids and every key: the questions are the parent records in order; a
// switch is a parent record of a cell that the log opened before (a first reach opens it just
// before), and the g asked for is the one the record stores, as the panel prints it.
TEST(RecordQuiz, QuestionsFollowTheRecordsOfRandomSearches) {
    // The fixed seed repeats the same number sequence on each run, so a failing round can be found
    // again by its number.
    std::mt19937 random(53);
    for (int round = 0; round < 12; ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 20, 9);
        // The remainder walks round the table of searches. Twelve rounds reach each of them only
        // while the table has at most twelve entries.
        const SearchSettings settings =
            settingsOf(explorer::kSearchKinds[round % explorer::kSearchChoiceCount].choice);
        SCOPED_TRACE("round " + std::to_string(round));
        const Trace trace = explorer::buildTrace(setup, settings);
        const auto gQuestions = explorer::recordQuestions(trace, QuizKind::GAfter);
        const auto switchQuestions = explorer::recordQuestions(trace, QuizKind::Switch);
        // Both kinds ask about the same parent records, which lets the single counter below index
        // both lists.
        ASSERT_EQ(gQuestions.size(), switchQuestions.size());
        // Filled at parent records, not at open records: it holds the cells that have already been
        // given a parent.
        std::set<std::pair<int, int>> opened;
        std::size_t asked = 0;
        std::string gAnswers;
        std::string switchAnswers;
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const StepRecord record = trace.steps[i].record;
            const std::pair<int, int> cell{record.x, record.y};
            if (record.kind != StepParent) {
                continue;
            }
            const bool openedJustBefore = i > 0 && trace.steps[i - 1].record.kind == StepOpen &&
                                          trace.steps[i - 1].record.x == record.x &&
                                          trace.steps[i - 1].record.y == record.y;
            // Must be read before the insert below; afterwards each parent record would look like
            // a switch.
            const bool switched = opened.count(cell) != 0;
            // Two separate signs have to disagree: a first reach follows its cell's open record
            // and finds the cell unseen, a switch does neither.
            EXPECT_NE(openedJustBefore, switched);
            opened.insert(cell);
            // Stops the test before the indexing below can run past the end of the questions.
            ASSERT_LT(asked, gQuestions.size());
            EXPECT_EQ(gQuestions[asked].record, static_cast<std::int32_t>(i));
            EXPECT_EQ(switchQuestions[asked].record, static_cast<std::int32_t>(i));
            EXPECT_EQ(switchQuestions[asked].right, switched ? "yes" : "no");
            EXPECT_EQ(gQuestions[asked].right, explorer::floatText(trace.steps[i].g));
            gAnswers += explorer::floatText(trace.steps[i].g) + " ";
            switchAnswers += switched ? "yes " : "no ";
            ++asked;
        }
        // The loop catches too few questions; this catches extra ones after the last parent
        // record.
        EXPECT_EQ(asked, gQuestions.size());
        // With no parent record the answer text would be empty, and the parser refuses an empty
        // list.
        if (asked == 0) {
            continue;
        }
        const std::string score =
            std::to_string(asked) + " of " + std::to_string(asked) + " right\n";
        for (const auto& [kind, answers] : {std::make_pair(QuizKind::GAfter, gAnswers),
                                            std::make_pair(QuizKind::Switch, switchAnswers)}) {
            const std::string text = marksText(trace, kind, answers);
            EXPECT_EQ(text.substr(text.size() - score.size()), score);
        }
        // wrong-turn asks of the summary's first costly close, counted from 1.
        const auto turns = explorer::recordQuestions(trace, QuizKind::WrongTurn);
        // The summary's index counts from 0 and is negative when no close was costly, so index 13
        // is asked for as record 14.
        if (trace.summary.firstCostlyClose < 0) {
            EXPECT_TRUE(turns.empty());
            EXPECT_FALSE(explorer::noWrongTurnReason(trace).empty());
        } else {
            ASSERT_EQ(turns.size(), 1u);
            EXPECT_EQ(turns[0].right, std::to_string(trace.summary.firstCostlyClose + 1));
            EXPECT_EQ(
                trace.steps[static_cast<std::size_t>(trace.summary.firstCostlyClose)].record.kind,
                StepClose);
        }
    }
}

TEST(RecordQuiz, AnswerListsTakeOnlyTheirKindsWords) {
    struct ListCase {
        QuizKind kind;
        const char* text;
        bool good;
    };
    // Only white space parts the answers, so a comma makes a word bad. A number with a point needs
    // digits on both sides of it, and wrong-turn takes exactly one whole number.
    const ListCase cases[] = {
        {QuizKind::GAfter, " 1 2.5\t07.250 ", true},
        {QuizKind::GAfter, "1.", false},
        {QuizKind::GAfter, ".5", false},
        {QuizKind::GAfter, "-1", false},
        {QuizKind::GAfter, "1e3", false},
        {QuizKind::GAfter, "1.2.3", false},
        {QuizKind::GAfter, "1,5", false},
        {QuizKind::GAfter, "", false},
        {QuizKind::Switch, "yes no  no", true},
        {QuizKind::Switch, "Yes", false},
        {QuizKind::Switch, "y", false},
        {QuizKind::Switch, "yes,no", false},
        {QuizKind::WrongTurn, " 12 ", true},
        {QuizKind::WrongTurn, "12 13", false},
        {QuizKind::WrongTurn, "1.5", false},
        {QuizKind::WrongTurn, "   ", false},
        {QuizKind::WrongTurn, "-3", false},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(explorer::quizKindName(c.kind)) + " '" + c.text + "'");
        std::vector<std::string> answers;
        std::string error;
        EXPECT_EQ(explorer::parseWordAnswers(c.kind, c.text, answers, error), c.good);
        if (!c.good) {
            EXPECT_FALSE(error.empty());
            // The command promises a refusal of one line, so the reason may not bring a line break
            // of its own.
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(RecordQuiz, TheCommandMarksOrRefusesWithOneLine) {
    // Has to outlive all the cases, since they open trap.txt by its bare name.
    test_support::ScratchDir scratch;
    ASSERT_TRUE(test_support::writeFileText(
        "trap.txt", explorer::formatGridText(makeAsciiSetup({"S5G", "..."}))));
    struct RunCase {
        const char* key;
        QuizKind kind;
        const char* answers;
        int status;
        const char* out;
        const char* errStart;  // the line on err after the program's name, its start
    };
    // Dijkstra is refused for the kind of search it is, astar only for how it turned out on this
    // grid. The bad word is named by its place counted from 1, so "no maybe" gives answer 2.
    const RunCase cases[] = {
        {"distance", QuizKind::WrongTurn, "14", 0, "1 14 right 14\n1 of 1 right\n", ""},
        {"dijkstra", QuizKind::WrongTurn, "14", 2, "",
         "--quiz wrong-turn: dijkstra finds a cheapest path"},
        {"astar", QuizKind::WrongTurn, "3", 2, "",
         "--quiz wrong-turn: the astar search finds a cheapest path on this grid"},
        {"distance", QuizKind::WrongTurn, "3 4", 2, "", "--answers for wrong-turn is one"},
        {"distance", QuizKind::Switch, "no maybe", 2, "", "--answers: answer 2, 'maybe',"},
        {"distance", QuizKind::GAfter, "5", 0, "1 5 right 5\n1 of 1 right\n", ""},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.answers);
        explorer::ExplorerOptions options;
        options.gridPath = "trap.txt";
        options.quizGiven = true;
        options.quiz = c.kind;
        ASSERT_TRUE(explorer::parseSearchName(c.key, options.settings.choice));
        options.keyGiven = true;
        options.answers = c.answers;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(explorer::runQuiz("search_explorer", options, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        const std::string errText = err.str();
        // An empty start means that err must be empty; as a prefix it would match any text.
        if (c.errStart[0] == '\0') {
            EXPECT_EQ(errText, "");
        } else {
            EXPECT_EQ(errText.rfind(std::string("search_explorer: ") + c.errStart, 0), 0u)
                << errText;
            // The first line break must be the last character. Empty text would pass here, as npos
            // equals size() - 1 when the size is 0, but the prefix check above rejects it.
            EXPECT_EQ(errText.find('\n'), errText.size() - 1) << errText;
        }
    }
}

}  // namespace
