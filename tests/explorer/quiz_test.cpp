// The next-close exercise: its questions are the search's live closes, each answer is marked
// against the trace, and a wrong one is explained from the open list as a plain reference heap
// of the tests' own holds it; the command line's answer lists, good and malformed.
#include "quiz.h"
#include "open_list.h"
#include "quiz_run.h"

#include "ascii_setup.h"
#include "command_line.h"
#include "file_bytes.h"
#include "grid_file.h"
#include "random_setup.h"
#include "reference_open_list.h"
#include "scratch_dir.h"
#include "search_settings_of.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using explorer::CellPosition;
using explorer::SearchChoice;
using explorer::SearchSettings;
using explorer::Trace;

// Returns the whole text that writeQuizMarks gives for one answer list. The parse check does not
// stop the test, so a list that fails to parse is reported with the parser's own error and marking
// still runs on whatever the vector holds.
std::string marksText(const Trace& trace, const std::string& answerText) {
    std::vector<CellPosition> answers;
    std::string error;
    EXPECT_TRUE(explorer::parseAnswerList(answerText, answers, error)) << error;
    std::ostringstream out;
    explorer::writeQuizMarks(trace, answers, out);
    return out.str();
}

// One grid, the search run on it, the answers as they would be typed, and the full marking text
// they must produce, score line included.
struct MarkCase {
    const char* what;
    std::vector<std::string> rows;
    SearchSettings settings;
    const char* answers;
    const char* expected;
};

TEST(Quiz, EachAnswerIsMarkedAgainstTheCellTheSearchClosesNext) {
    // An expected line holds the question's number, the answer, the verdict and the cell closed
    // there. Questions follow the trace, not the answers: in the second case 1,0 is wrong for
    // question 1 and right for question 2. Under Dijkstra a key is the distance from the start, so
    // on the two-row grid (1,0) and (0,1) tie at 1.00, while (1,1), one diagonal step away, has
    // 1.41.
    const MarkCase cases[] = {
        {"every close named in turn, the start's own first",
         {"S.G"},
         settingsOf(SearchChoice::Dijkstra),
         "0,0 1,0 2,0",
         "1 0,0 right 0,0\n2 1,0 right 1,0\n3 2,0 right 2,0\n3 of 3 right\n"},
        {"a cell not on the list yet, a closed one, and answers past the last close",
         {"S.G"},
         settingsOf(SearchChoice::Dijkstra),
         "1,0 1,0 0,0 5,5",
         "1 1,0 wrong 0,0 (1,0) is not on the open list\n"
         "2 1,0 right 1,0\n"
         "3 0,0 wrong 2,0 (0,0) is not on the open list\n"
         "4 5,5 wrong - the search closes no more cells\n"
         "1 of 4 right\n"},
        {"a cell of a greater key",
         {"S..", "..G"},
         settingsOf(SearchChoice::Dijkstra),
         "0,0 1,1",
         "1 0,0 right 0,0\n"
         "2 1,1 wrong 1,0 (1,0) has key 1.00 and comes out before your (1,1), key 1.41\n"
         "1 of 2 right\n"},
        {"a cell of the same key, which the heap's tie rule puts below",
         {"S..", "..G"},
         settingsOf(SearchChoice::Dijkstra),
         "0,0 0,1",
         "1 0,0 right 0,0\n"
         "2 0,1 wrong 1,0 (1,0) and your (0,1) tie at key 1.00; of equal keys the heap takes "
         "the one its sifting left on top, not the first pushed, and that is (1,0)\n"
         "1 of 2 right\n"},
        {"a cell off the grid is an answer like any other",
         {"SG"},
         settingsOf(SearchChoice::AStar),
         "4000,4000",
         "1 4000,4000 wrong 0,0 (4000,4000) is not on the open list\n0 of 1 right\n"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Trace trace = explorer::buildTrace(makeAsciiSetup(c.rows), c.settings);
        EXPECT_EQ(marksText(trace, c.answers), c.expected);
    }
}

// The first of the reference list's entries whose cell is not closed yet, as the search takes
// it; closing it is the caller's.
bool nextLive(reference::OpenList& list, std::vector<bool>& closed,
              const explorer::GridSetup& setup, reference::OpenEntry& entry) {
    // Entries passed over are gone from the list for good, so each call goes on from where the
    // last one stopped.
    while (list.count() != 0) {
        entry = list.pop();
        // A cell pushed again on a cheaper route leaves its older entry behind. Once the cell is
        // closed, that entry must be dropped here, or it would be taken for a close the search
        // never made.
        if (!closed[setup.indexOf(entry.x, entry.y)]) {
            return true;
        }
    }
    // Nothing live was left. By now entry may hold the last stale entry popped, so the caller must
    // check the result before it reads the cell.
    return false;
}

// Over random grids and every key: the questions are exactly the closes the reference heap
// gives when it skips stale entries; the right cell scores, and every other cell on the list
// is wrong with the reason its key gives against the right one's.
TEST(Quiz, QuestionsAndReasonsFollowAReferenceReplayOfTheOpenList) {
    // The seed is fixed, so the round number printed with a failure is enough to find the same
    // grid again.
    std::mt19937 random(31);
    for (int round = 0; round < 12; ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 25, 4);
        const SearchSettings settings =
            settingsOf(explorer::kSearchKinds[round % explorer::kSearchChoiceCount].choice);
        SCOPED_TRACE("round " + std::to_string(round));
        const Trace trace = explorer::buildTrace(setup, settings);
        const std::vector<explorer::QuizQuestion> questions = explorer::nextPopQuestions(trace);

        reference::OpenList list;
        std::vector<bool> closed(setup.cellCount(), false);
        // Counts the live closes met so far, and so is also the index of the question the next one
        // must match.
        std::size_t asked = 0;
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const explorer::TraceStep& step = trace.steps[i];
            const StepRecord record = step.record;
            // Step 0 is replayed as the start's push, with key 0 given here and not read from the
            // step. After it, each StepParent record is a push at its recorded key. The pushes
            // must keep the trace's order, because equal keys are settled by how the heap sifted
            // them.
            if (i == 0) {
                list.push({record.x, record.y, 0.0f});
            } else if (record.kind == StepParent) {
                list.push({record.x, record.y, step.key});
            }
            // A stale close takes nothing off the reference list here. The next call of nextLive
            // drops such entries on its way to a live one, so popping here as well would remove
            // one entry too many.
            if (record.kind != StepClose || step.record.stale) {
                continue;
            }
            // Stops the test if the trace has more live closes than there are questions, before
            // the index runs past the end.
            ASSERT_LT(asked, questions.size());
            const explorer::QuizQuestion& question = questions[asked++];
            // A question's record is the index in trace.steps of the close it asks about.
            EXPECT_EQ(question.record, static_cast<std::int32_t>(i));
            // The reference's slots before the pop: every live cell on the list is a choice.
            std::vector<reference::OpenEntry> choices;
            // Slots count from 1 up to and including count(). They are copied out because the pop
            // below reorders the heap.
            for (std::int32_t s = 1; s <= list.count(); ++s) {
                choices.push_back(list.slot(s));
            }
            reference::OpenEntry top{};
            ASSERT_TRUE(nextLive(list, closed, setup, top));
            ASSERT_EQ(question.cell, (CellPosition{top.x, top.y}));
            // Closed before the other choices are tried, so the right cell, and any second entry
            // it has on the list, is skipped there.
            closed[setup.indexOf(top.x, top.y)] = true;
            EXPECT_TRUE(explorer::markNextPop(trace, question, question.cell).right);
            // A few of the other choices, enough to meet both reasons on most grids.
            for (std::size_t c = 0; c < choices.size() && c < 6; ++c) {
                const reference::OpenEntry& other = choices[c];
                // A skipped entry still uses up one of the six places, so fewer than six wrong
                // answers may be tried.
                if (closed[setup.indexOf(other.x, other.y)]) {
                    continue;
                }
                const explorer::QuizMark mark =
                    explorer::markNextPop(trace, question, CellPosition{other.x, other.y});
                EXPECT_FALSE(mark.right);
                // The other's own next entry is its smallest key: equal keys tie.
                float smallest = other.key;
                // A cell can be listed more than once. With entries of 5 and 3 for one cell and a
                // right key of 3, meeting the 5 first must still give a tie, because the cell's 3
                // is what counts.
                for (const reference::OpenEntry& same : choices) {
                    if (same.x == other.x && same.y == other.y && same.key < smallest) {
                        smallest = same.key;
                    }
                }
                // Exact float comparison is sound here: both keys are copied from pushes, with no
                // arithmetic in between.
                const bool tie = smallest == top.key;
                EXPECT_NE(mark.reason.find(tie ? " tie at key " : " comes out before your "),
                          std::string::npos)
                    << mark.reason;
            }
        }
        // The check inside the loop catches too few questions; this one catches questions left
        // over with no close to match.
        EXPECT_EQ(asked, questions.size());
        // The summary's pops include the stale ones, so 10 pops with 2 stale must give 8
        // questions.
        EXPECT_EQ(questions.size(),
                  static_cast<std::size_t>(trace.summary.pops - trace.summary.stale));
    }
}

TEST(Quiz, StaleEntriesAreSkippedAsThePseudocodeSkipsThem) {
    // Weighted ground makes the searches push cells again on cheaper routes.
    std::mt19937 random(7);
    Trace trace;
    // The generator keeps its state between tries, so each pass draws a new grid. The loop ends
    // only on a trace with a stale pop; without one, the checks below would prove nothing about
    // skipping.
    do {
        trace = explorer::buildTrace(test_support::randomSetup(random, 10, 9),
                                     settingsOf(SearchChoice::AStar));
    } while (trace.summary.stale == 0);
    std::string answers;
    const std::vector<explorer::QuizQuestion> questions = explorer::nextPopQuestions(trace);
    for (const explorer::QuizQuestion& question : questions) {
        // Each pair is followed by a space, the last one too, so the list also relies on the
        // parser accepting trailing blanks.
        answers += std::to_string(question.cell.x) + "," + std::to_string(question.cell.y) + " ";
        EXPECT_FALSE(trace.steps[static_cast<std::size_t>(question.record)].record.stale);
    }
    EXPECT_EQ(questions.size(), static_cast<std::size_t>(trace.summary.pops - trace.summary.stale));
    const std::string score =
        std::to_string(questions.size()) + " of " + std::to_string(questions.size()) + " right\n";
    // Only the end of the text is compared: answering with the questions' own cells must score N
    // of N.
    const std::string text = marksText(trace, answers);
    EXPECT_EQ(text.substr(text.size() - score.size()), score);
}

TEST(Quiz, AnswerListsTakeWholeNumberPairsOnly) {
    // The count is compared for good lists only; the zeros beside the bad ones are never read.
    struct ListCase {
        const char* text;
        bool good;
        std::size_t count;
    };
    // Blanks of any kind separate pairs but may not stand inside one, so "1, 2" is refused.
    // Leading zeros are plain decimal, signs and fractions are not taken, one bad item refuses the
    // whole list, and a list of blanks alone is refused too.
    const ListCase cases[] = {
        {"1,2", true, 1},    {"  1,2\t30,4 \n 0,0 ", true, 3},
        {"007,08", true, 1}, {"1,2 3", false, 0},
        {"1,2,3", false, 0}, {"-1,2", false, 0},
        {"1,+2", false, 0},  {"1.5,2", false, 0},
        {"1;2", false, 0},   {",2", false, 0},
        {"1,", false, 0},    {"a,b", false, 0},
        {"1, 2", false, 0},  {"   ", false, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        std::vector<CellPosition> answers;
        std::string error;
        EXPECT_EQ(explorer::parseAnswerList(c.text, answers, error), c.good);
        if (c.good) {
            EXPECT_EQ(answers.size(), c.count);
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(Quiz, TheCommandMarksAGridFileOrRefusesAMalformedListWithOneLine) {
    test_support::ScratchDir scratch;
    const std::string grid = "line.txt";
    // The options below name no search, so the key line added to the file is what asks for
    // Dijkstra.
    ASSERT_TRUE(test_support::writeFileText(
        grid, explorer::formatGridText(makeAsciiSetup({"S.G"})) + "key dijkstra\n"));
    explorer::ExplorerOptions options;
    options.gridPath = grid;
    options.quizGiven = true;
    // Wrong answers are still a successful run with status 0; a malformed list gives status 2 and
    // leaves the output stream empty.
    struct RunCase {
        const char* answers;
        int status;
        const char* out;
        bool errLine;
    };
    const RunCase cases[] = {
        {"0,0 2,0", 0,
         "1 0,0 right 0,0\n2 2,0 wrong 1,0 (2,0) is not on the open list\n"
         "1 of 2 right\n",
         false},
        {"0,0 x", 2, "", true},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.answers);
        options.answers = c.answers;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(explorer::runQuiz("search_explorer", options, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        const std::string errText = err.str();
        if (c.errLine) {
            // Must stop the test on empty text, since size() - 1 below would wrap round.
            ASSERT_FALSE(errText.empty());
            // The first newline being the last character means exactly one line, properly ended.
            EXPECT_EQ(errText.find('\n'), errText.size() - 1) << errText;
        } else {
            EXPECT_EQ(errText, "");
        }
    }
}

}  // namespace
