// The panel's second column and the honest line: the open list in the order its entries come
// out, exact at every step forward or back, the algorithm's line of each record, and what each
// choice of key, rule and distance promises about the path.
#include "open_list.h"
#include "panel_text.h"
#include "search_settings.h"
#include "two_frontier_panel_text.h"
#include "two_frontier_search.h"

#include "ascii_setup.h"
#include "random_setup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using explorer::OpenEntry;
using explorer::SearchChoice;
using explorer::SearchSettings;
using explorer::Trace;

// S is at (3,0) and G at (0,1). Tests below name records of its searches by number, so a change to
// this grid shifts the expected steps and lines.
const std::vector<std::string> kWorkedGrid = {"...S", "G..."};

// The worked A* example: before its 19th record the open list holds (1,1), (0,1) and (2,1) at
// 3.4142141 and (0,0) and (3,1) at 4; the heap's tie rule takes (1,1) first, then the goal.
TEST(OpenList, BeforeTheLastPopsOfTheWorkedAStarExampleTheHeapsTieRuleShows) {
    const Trace trace = explorer::buildTrace(makeAsciiSetup(kWorkedGrid), SearchChoice::AStar);
    // A step is the number of records applied: 18 gives the list after the records at index 0 to
    // 17, just before the nineteenth is replayed.
    const std::vector<OpenEntry> entries = explorer::openListAtStep(trace, 18);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].x, 1);
    EXPECT_EQ(entries[0].y, 1);
    EXPECT_EQ(entries[1].x, 0);
    EXPECT_EQ(entries[1].y, 1);
    // The three keys must be equal as floats, with no tolerance; otherwise the order of the first
    // two would come from their keys and not from the heap.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].key, 3.4142141f) << i;
    }
    EXPECT_EQ(entries[3].key, 4.0f);
    EXPECT_EQ(entries[4].key, 4.0f);
    // With no records applied the list is empty; the first record then adds the start, flagged as
    // such.
    EXPECT_TRUE(explorer::openListAtStep(trace, 0).empty());
    const std::vector<OpenEntry> first = explorer::openListAtStep(trace, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].start);
}

// At every pop of a search, the list's first entry is the cell the search took, and it is
// marked stale exactly when the search skipped it; the list is worked out afresh at each step,
// so stepping back gives the same list as stepping forward.
TEST(OpenList, AtEveryPopTheFirstEntryIsTheCellTakenAndStaleAsTheSearchFoundIt) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 8; ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 16, 9);
        for (const SearchChoice choice :
             {SearchChoice::DirectionSign, SearchChoice::Weighted, SearchChoice::Breadth}) {
            SearchSettings settings;
            settings.choice = choice;
            // Eight rounds take the values 0 to 3 twice each, so the cast relies on the rules
            // being numbered in that range.
            settings.diagonals = static_cast<search::DiagonalRule>(round % 4);
            const Trace trace = explorer::buildTrace(setup, settings);
            for (std::size_t k = 0; k < trace.steps.size(); ++k) {
                const StepRecord& r = trace.steps[k].record;
                if (r.kind != StepClose) {
                    continue;
                }
                // Record k is not yet applied at step k, so this is the list the search faced when
                // it popped record k's cell.
                const std::vector<OpenEntry> entries =
                    explorer::openListAtStep(trace, static_cast<std::int32_t>(k));
                ASSERT_FALSE(entries.empty()) << "round " << round << " record " << k;
                EXPECT_EQ(entries[0].x, r.x) << "round " << round << " record " << k;
                EXPECT_EQ(entries[0].y, r.y) << "round " << round << " record " << k;
                EXPECT_EQ(entries[0].stale, trace.steps[k].record.stale)
                    << "round " << round << " record " << k;
            }
        }
    }
}

// The line that each kind of record came from is the one marked.
TEST(SidePanel, TheAlgorithmMarksTheLineTheLastRecordCameFrom) {
    const Trace trace =
        explorer::buildTrace(makeAsciiSetup(kWorkedGrid), SearchChoice::DirectionSign);
    struct Case {
        // Counts the records shown, so the marked line belongs to the record at index step - 1:
        // step 2 is the start's close, at index 1.
        std::int32_t step;
        const char* line;
    };
    // Records of the worked direction-sign example: the start's open, its close, a first
    // reach's open and parent, a cheaper route's lone parent, a stale close, the goal's close.
    const Case cases[] = {
        {1, "push the start"},
        {2, "close the cell"},
        {3, "if never reached: push it (open)"},
        {4, "its parent = this cell, its g = g'"},
        {16, "the parent switches to this cell, g = g'"},
        {23, "if its cell is closed: skip it (stale)"},
        {24, "if it is the goal: stop"},
    };
    for (const Case& c : cases) {
        explorer::PanelInput input;
        input.trace = &trace;
        input.step = c.step;
        std::vector<std::string> marked;
        for (const explorer::PanelLine& line : explorer::sidePanelLines(input)) {
            if (line.marked) {
                marked.push_back(line.text);
            }
        }
        // The next pop's line is marked too before the end; the algorithm's line is the last.
        ASSERT_FALSE(marked.empty()) << "step " << c.step;
        EXPECT_EQ(marked.back(), c.line) << "step " << c.step;
    }
    explorer::PanelInput atStart;
    atStart.trace = &trace;
    const std::vector<explorer::PanelLine> lines = explorer::sidePanelLines(atStart);
    for (const explorer::PanelLine& line : lines) {
        EXPECT_FALSE(line.marked) << line.text << ": nothing is marked before the first record";
    }
}

// The open list names each entry's figures, the next pop first and marked; past the rows that
// fit it counts the rest.
TEST(SidePanel, TheOpenListShowsItsEntriesFiguresAndCountsWhatDoesNotFit) {
    explorer::GridSetup open;
    open.startX = 10;
    open.startY = 10;
    open.goalX = 30;
    open.goalY = 2;
    const Trace trace = explorer::buildTrace(open, SearchChoice::Dijkstra);
    explorer::PanelInput input;
    input.trace = &trace;
    input.step = 60;
    const std::vector<explorer::PanelLine> lines = explorer::sidePanelLines(input);
    const std::size_t count = explorer::openListAtStep(trace, 60).size();
    ASSERT_GT(count, 10u);
    EXPECT_EQ(lines[0].text, "Open list: " + std::to_string(count) + " entries, next pop first");
    EXPECT_TRUE(lines[1].marked);
    EXPECT_NE(lines[1].text.find(" key "), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[1].text.find(" g "), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[1].text.find(" h "), std::string::npos) << lines[1].text;
    EXPECT_EQ(lines[11].text, "and " + std::to_string(count - 10) + " more");
}

// Checks when the warning appears and which cause it names, over a table of keys, move rules,
// distances and weights. A setting matters where the key uses it, so Dijkstra with manhattan stays
// silent.
TEST(HonestLine, SaysWhenAndWhyThePathMayNotBeTheCheapest) {
    struct Case {
        SearchChoice choice;
        search::DiagonalRule rule;
        explorer::HeuristicChoice heuristic;
        float weight;
        const char* words;  // empty: no line
    };
    using H = explorer::HeuristicChoice;
    using R = search::DiagonalRule;
    // Manhattan misleads A* once diagonals are allowed: a diagonal step is about 1.414 long but
    // counts as 2, so h can exceed the true cost. Under Never there is no diagonal to overcount,
    // hence no line. The weight matters to the weighted key alone: A* at 2.0 is silent, and so is
    // weighted at 1.0, while 2.5 warns. At 1.0 with manhattan, the distance is blamed and not the
    // weight.
    const Case cases[] = {
        {SearchChoice::AStar, R::Always, H::Euclidean, 2.0f, ""},
        {SearchChoice::AStar, R::BothOpen, H::Octile, 2.0f, ""},
        {SearchChoice::AStar, R::Never, H::Manhattan, 2.0f, ""},
        {SearchChoice::AStar, R::Always, H::Manhattan, 2.0f, "manhattan counts a diagonal as 2"},
        {SearchChoice::AStar, R::OneOpen, H::Manhattan, 1.0f, "manhattan counts a diagonal as 2"},
        {SearchChoice::Dijkstra, R::Always, H::Manhattan, 2.0f, ""},
        {SearchChoice::Weighted, R::Always, H::Euclidean, 1.0f, ""},
        {SearchChoice::Weighted, R::Always, H::Euclidean, 2.5f, "2.5 x h can overestimate"},
        {SearchChoice::Weighted, R::Always, H::Manhattan, 1.0f, "manhattan counts a diagonal as 2"},
        {SearchChoice::Breadth, R::Never, H::Zero, 2.0f, "it counts moves, not weights"},
        {SearchChoice::DirectionSign, R::Always, H::Euclidean, 2.0f,
         "the key ignores the cost so far"},
        {SearchChoice::Distance, R::Never, H::Zero, 2.0f, "the key ignores the cost so far"},
    };
    for (const Case& c : cases) {
        SearchSettings settings;
        settings.choice = c.choice;
        settings.diagonals = c.rule;
        settings.heuristic = c.heuristic;
        settings.weight = c.weight;
        const std::string line = explorer::cheapestWarning(settings);
        const std::string where = std::string(explorer::searchKind(c.choice).name) + " " +
                                  explorer::diagonalRuleRow(c.rule).name + " " +
                                  explorer::heuristicRow(c.heuristic).name;
        // Wrapped in a string so that the contents are compared; an empty literal is still a
        // non-null pointer.
        if (std::string(c.words).empty()) {
            EXPECT_EQ(line, "") << where;
        } else {
            EXPECT_NE(line.find(c.words), std::string::npos) << where << ": " << line;
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // this is a prefix test.
            EXPECT_EQ(line.rfind("May miss the cheapest: ", 0), 0u) << where << ": " << line;
        }
    }
}

bool hasLine(const std::vector<explorer::PanelLine>& lines, const std::string& text) {
    for (const explorer::PanelLine& line : lines) {
        if (line.text == text) {
            return true;
        }
    }
    return false;
}

// The marked line of the pseudocode, which follows its heading.
const explorer::PanelLine* markedAlgorithmLine(const std::vector<explorer::PanelLine>& lines) {
    // Switched on by the heading and left on. Without it a marked row of the open list, which
    // comes earlier, would be returned in place of the pseudocode line.
    bool inAlgorithm = false;
    for (const explorer::PanelLine& line : lines) {
        inAlgorithm = inAlgorithm || line.text == "The search, at the last record";
        if (inAlgorithm && line.marked) {
            // Points into the caller's vector, so that vector must outlive any use of the result.
            return &line;
        }
    }
    // Null means that there was no heading or no marked line after it, so the tests assert on the
    // result before reading its text.
    return nullptr;
}

// Runs Dijkstra from both ends of three cells in a row. At step 2 both roots have been pushed and
// nothing is closed. The panel is asked for directly at first, then through the general entry
// points, which must pick the two-frontier version from the settings.
TEST(SidePanel, TwoFrontiersShowBothListsTheMeetingAndTheBoundItIsHeldTo) {
    SearchSettings settings;
    settings.choice = SearchChoice::Dijkstra;
    settings.twoFrontiers = true;
    settings.diagonals = search::DiagonalRule::Never;
    const Trace trace = explorer::buildTrace(makeAsciiSetup({"S.G"}), settings);
    const std::vector<explorer::PanelLine> start = explorer::twoFrontierSidePanelLines(trace, 2);
    EXPECT_TRUE(hasLine(start, "S, from the start: 1 entries"));
    EXPECT_TRUE(hasLine(start, "G, from the goal: 1 entries"));
    EXPECT_TRUE(hasLine(start, "(2,0) the root, no key"));
    EXPECT_TRUE(hasLine(start, "No meeting yet"));
    ASSERT_NE(markedAlgorithmLine(start), nullptr);
    EXPECT_EQ(markedAlgorithmLine(start)->text, "push the start on S, the goal on G");

    const auto end = static_cast<std::int32_t>(trace.steps.size());
    const std::vector<explorer::PanelLine> last = explorer::twoFrontierSidePanelLines(trace, end);
    // One move from the start and one from the goal make a meeting at 2. The smallest key on each
    // list is 1, so the bound is 1 + 1 = 2 and meeting <= bound holds: no route still open can be
    // cheaper.
    EXPECT_TRUE(hasLine(last, "Best meeting (1,0) at 2"));
    EXPECT_TRUE(hasLine(last, "Bound S + G = 2: stop"));
    ASSERT_NE(markedAlgorithmLine(last), nullptr);
    EXPECT_EQ(markedAlgorithmLine(last)->text, "if meeting <= bound of smallest keys: stop");

    explorer::PanelInput input;
    input.settings = settings;
    input.trace = &trace;
    input.step = end;
    EXPECT_EQ(explorer::sidePanelLines(input).front().text, "S, from the start: 1 entries");
    EXPECT_EQ(explorer::panelLines(input).front().text,
              "Key: bidirectional Dijkstra (two frontiers)");
}

// Works out the best meeting from the records and compares it with the one the search stored in
// its summary, for each two-frontier kind on twenty random setups. If the two drifted apart, the
// panel would show a meeting the search had not used.
TEST(SidePanel, TheMeetingReplayedFromTheRecordsIsTheSearchsOwn) {
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 25, 1 + round % 9);
        for (const explorer::TwoFrontierKind& kind : explorer::kTwoFrontierKinds) {
            SearchSettings settings;
            settings.choice = kind.oneSided;
            settings.twoFrontiers = true;
            const Trace trace = explorer::buildTrace(setup, settings);
            // Starts off the grid, so a replay that reports a meeting without filling in the
            // position cannot match a real cell.
            explorer::CellPosition meeting{-1, -1};
            double cost = 0.0;
            const bool met = explorer::bestMeetingAtStep(
                trace, static_cast<std::int32_t>(trace.steps.size()), meeting, cost);
            EXPECT_EQ(met, trace.summary.reached) << kind.name << " round " << round;
            if (met) {
                EXPECT_EQ(meeting, trace.summary.meeting) << kind.name << " round " << round;
            }
        }
    }
}

// Takes jump point search to its last record and checks the panel's totals against the search's
// own summary. The goal must be reached, since the pseudocode line expected at the end is the one
// that stops there.
TEST(SidePanel, JumpPointSearchCountsItsScansAndShowsItsOwnPseudocode) {
    SearchSettings settings;
    settings.jumpPoints = true;
    settings.diagonals = search::DiagonalRule::BothOpen;
    const Trace trace = explorer::buildTrace(makeAsciiSetup({"S....", ".....", "....G"}), settings);
    ASSERT_TRUE(trace.summary.reached);
    explorer::PanelInput input;
    input.settings = settings;
    input.trace = &trace;
    input.step = static_cast<std::int32_t>(trace.steps.size());
    const std::vector<explorer::PanelLine> lines = explorer::sidePanelLines(input);
    // At the end the panel's jump point count is one above the summary's expanded figure, hence
    // the + 1.
    const std::string counts = "Jump points " + std::to_string(trace.summary.expanded + 1) +
                               ", scanned " + std::to_string(trace.summary.scanned) + ", pruned " +
                               std::to_string(trace.summary.pruned);
    EXPECT_TRUE(hasLine(lines, counts)) << counts;
    ASSERT_NE(markedAlgorithmLine(lines), nullptr);
    EXPECT_EQ(markedAlgorithmLine(lines)->text, "if it is the goal: stop");
    EXPECT_EQ(explorer::panelLines(input).front().text,
              "Key: jump point search (A* over jump points)");
}

// The route runs from (0,0) to (2,1) by way of (1,1): three moves, so four cells with the start.
// At the goal h is 0, so f equals g, which is 3, and that is also the threshold of the last
// iteration.
TEST(SidePanel, IterativeDeepeningShowsItsIterationAndThePathInProgress) {
    SearchSettings settings;
    settings.iterativeDeepening = true;
    settings.diagonals = search::DiagonalRule::Never;
    const Trace trace = explorer::buildTrace(makeAsciiSetup({"S.#", "..G"}), settings);
    ASSERT_TRUE(trace.summary.reached);
    explorer::PanelInput input;
    input.settings = settings;
    input.trace = &trace;
    input.step = static_cast<std::int32_t>(trace.steps.size());
    const std::vector<explorer::PanelLine> lines = explorer::sidePanelLines(input);
    // Both numbers are the full count because the last record belongs to the last iteration.
    const std::string iteration = "Iteration " + std::to_string(trace.iterations.size()) + " of " +
                                  std::to_string(trace.iterations.size()) + ", threshold 3";
    EXPECT_EQ(lines.front().text, iteration);
    EXPECT_TRUE(hasLine(lines, "Path in progress: 4 cells, deepest first"));
    EXPECT_TRUE(hasLine(lines, "(2,1) g 3 f 3"));
    ASSERT_NE(markedAlgorithmLine(lines), nullptr);
    EXPECT_EQ(markedAlgorithmLine(lines)->text, "if it is the goal: stop");
    EXPECT_EQ(explorer::panelLines(input).front().text, "Key: IDA* (iterative deepening A*)");
}

}  // namespace

namespace {

// Where the next pop's key is the next entry's too, the panel says the heap's order decides;
// elsewhere that row stays empty.
TEST(SidePanel, WhereATieDecidesTheNextPopTheRuleIsStated) {
    // Works out from the open list whether the next pop is a tie, then requires the panel to say
    // so at exactly those steps.
    const explorer::GridSetup setup = makeAsciiSetup(kWorkedGrid);
    const Trace trace = explorer::buildTrace(setup, SearchChoice::DirectionSign);
    int ties = 0;
    int others = 0;
    for (std::int32_t step = 0; step < static_cast<std::int32_t>(trace.steps.size()); ++step) {
        const std::vector<explorer::OpenEntry> entries = explorer::openListAtStep(trace, step);
        // A tie needs two entries with equal keys at the head of the list; a start entry at the
        // head does not count as one.
        const bool tie =
            entries.size() >= 2 && !entries[0].start && entries[0].key == entries[1].key;
        explorer::PanelInput input;
        input.trace = &trace;
        input.step = step;
        input.setup = &setup;
        bool said = false;
        for (const explorer::PanelLine& line : explorer::sidePanelLines(input)) {
            said |= line.text == "a tie: the heap's order decides, not first in, first out";
        }
        // Equality catches both errors: a tie left unsaid and a tie claimed where the keys differ.
        EXPECT_EQ(said, tie) << "step " << step;
        (tie ? ties : others) += 1;
    }
    // Without at least one step of each sort, the comparison in the loop could pass having tested
    // one side alone.
    EXPECT_GT(ties, 0) << "the direction-sign key's many keys of -1 tie";
    EXPECT_GT(others, 0);
}

}  // namespace
