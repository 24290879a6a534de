// Searches side by side: the list a learner types, the shared step by records and by cells
// closed, and the lines under each picture.
#include "side_by_side.h"
#include "side_by_side_text.h"

#include "ascii_setup.h"
#include "search_settings_of.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using explorer::CompareBy;
using explorer::SearchChoice;
using explorer::SearchSettings;
using search::DiagonalRule;

// Reads each typed list over the base, then writes the result as text and reads that over default
// settings. Getting the same searches twice shows that the written form carries whatever differs
// from the defaults, so it can be read back without the base.
TEST(SideBySide, AListReadsAsKeysWithTheRulesTheyDifferIn) {
    // Items that name no rule take this one: "astar" in the second list must come back as Never,
    // while "dijkstra:always" overrides it.
    SearchSettings base = settingsOf(SearchChoice::AStar, DiagonalRule::Never);
    const struct {
        const char* text;
        std::vector<SearchSettings> searches;
    } cases[] = {
        {"astar,distance",
         {settingsOf(SearchChoice::AStar, DiagonalRule::Never),
          settingsOf(SearchChoice::Distance, DiagonalRule::Never)}},
        {"dijkstra:always,weighted:3.5:octile,breadth:manhattan:one-open,astar",
         {settingsOf(SearchChoice::Dijkstra),
          settingsOf(SearchChoice::Weighted, DiagonalRule::Never, explorer::HeuristicChoice::Octile,
                     3.5f),
          settingsOf(SearchChoice::Breadth, DiagonalRule::OneOpen,
                     explorer::HeuristicChoice::Manhattan),
          settingsOf(SearchChoice::AStar, DiagonalRule::Never)}},
    };
    for (const auto& c : cases) {
        std::vector<SearchSettings> searches;
        std::string error;
        ASSERT_TRUE(explorer::parseCompareList(c.text, base, searches, error)) << c.text << error;
        EXPECT_EQ(searches, c.searches) << c.text;
        std::vector<SearchSettings> again;
        // Passing default settings here, not base, makes the round trip strict: a rule left out of
        // the text would fall back to the default and the comparison below would fail.
        ASSERT_TRUE(explorer::parseCompareList(explorer::compareListText(searches),
                                               SearchSettings{}, again, error))
            << explorer::compareListText(searches);
        EXPECT_EQ(again, searches) << "written from the demos' rules, read back over them";
    }
    // The written order is rule, distance, weight, whatever order was typed: "weighted:3.5:octile"
    // becomes "weighted:never:octile:3.5". Dijkstra's always is the default and is dropped, while
    // astar gains the :never it took from base.
    EXPECT_EQ(explorer::compareListText(cases[1].searches),
              "dijkstra,weighted:never:octile:3.5,breadth:one-open:manhattan,astar:never");
}

// The base turns on one special mode at a time. Parsing must clear both flags in each search, yet
// still hand down the diagonal rule.
TEST(SideBySide, ATwoFrontierOrJumpPointKeyGivesTheListItsRulesOnly) {
    for (const bool twoFrontiers : {true, false}) {
        SearchSettings base;
        // BothOpen differs from the default rule, so finding it in the results shows that it came
        // from base.
        base.diagonals = search::DiagonalRule::BothOpen;
        base.twoFrontiers = twoFrontiers;
        base.jumpPoints = !twoFrontiers;
        std::vector<SearchSettings> searches;
        std::string error;
        ASSERT_TRUE(explorer::parseCompareList("astar,dijkstra", base, searches, error)) << error;
        for (const SearchSettings& search : searches) {
            EXPECT_FALSE(search.twoFrontiers || search.jumpPoints) << "side by side is one-sided";
            EXPECT_EQ(search.diagonals, search::DiagonalRule::BothOpen);
        }
    }
}

// The error must contain the given fragment. An empty item is refused as a key before the count
// is: "" holds too few searches, yet the reason given is the key. A second value of the same sort
// is refused too, as in "weighted:2:3", where the 3 is blamed.
TEST(SideBySide, AListThatIsNotTwoToFourSearchesIsRefusedWithWhy) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"astar", "at least 2 searches"},
        {"", "'' is not a key"},
        {"astar,", "'' is not a key"},
        {"astar,distance,dijkstra,breadth,weighted", "at most 4 searches"},
        {"astar,a*", "'a*' is not a key; choose direction, distance, astar"},
        {"astar,astar:sometimes", "'sometimes' in 'astar:sometimes' is not a move rule"},
        {"astar,astar:never:always", "'always' in 'astar:never:always'"},
        {"astar,weighted:2:3", "'3' in 'weighted:2:3'"},
        {"astar,weighted:2.25", "'2.25'"},
        {"astar,astar::never", "'' in 'astar::never'"},
    };
    for (const auto& c : cases) {
        // One entry is put in beforehand so that a parser which cleared or appended to the output
        // before failing would be caught by the size check.
        std::vector<SearchSettings> searches = {SearchSettings{}};
        std::string error;
        EXPECT_FALSE(explorer::parseCompareList(c.text, SearchSettings{}, searches, error))
            << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(searches.size(), 1u) << "a refused list leaves the searches as they were";
    }
}

// By record, every search shows t records (held to its end); by cells closed, each shows every
// record before its (t + 1)-th close of a new cell, so each has closed exactly t cells (or all
// it closes). Checked on random rooms for every key.
TEST(SideBySide, SharedStepsShowTheSameRecordsOrTheSameCellsClosed) {
    std::mt19937 random(22);
    for (int round = 0; round < 12; ++round) {
        std::vector<std::string> rows(6, std::string(10, '.'));
        for (std::string& row : rows) {
            for (char& c : row) {
                c = random() % 5 == 0 ? '#' : static_cast<char>('1' + random() % 5);
            }
        }
        // Set after the fill, so the start and goal overwrite whatever was drawn in these two
        // opposite corners.
        rows[0][0] = 'S';
        rows[5][9] = 'G';
        std::vector<explorer::Trace> traces;
        for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
            traces.push_back(explorer::buildTrace(makeAsciiSetup(rows), settingsOf(kind.choice)));
        }
        std::int32_t longest = 0;
        std::int32_t mostCloses = 0;
        for (const explorer::Trace& trace : traces) {
            std::int32_t closes = 0;
            for (const explorer::TraceStep& step : trace.steps) {
                // A stale close pops an entry whose cell is already closed, so it adds nothing to
                // the count of cells.
                closes += step.record.kind == StepClose && !step.record.stale ? 1 : 0;
            }
            longest = std::max(longest, static_cast<std::int32_t>(trace.steps.size()));
            mostCloses = std::max(mostCloses, closes);
            // Going one past the trace's own closes also checks that it holds at its end: with 7
            // closes, t = 8 must still give 7.
            for (std::int32_t t = 0; t <= closes + 1; ++t) {
                const std::int32_t shown =
                    explorer::recordsAtSharedStep(trace, CompareBy::Closed, t);
                std::int32_t closed = 0;
                for (std::int32_t k = 0; k < shown; ++k) {
                    const explorer::TraceStep& step = trace.steps[static_cast<std::size_t>(k)];
                    closed += step.record.kind == StepClose && !step.record.stale ? 1 : 0;
                }
                EXPECT_EQ(closed, std::min(t, closes)) << "t " << t;
                // The closed count alone would accept any stopping point between two closes;
                // requiring the next record to be a new close pins the step to the last of them.
                if (shown < static_cast<std::int32_t>(trace.steps.size())) {
                    const explorer::TraceStep& next = trace.steps[static_cast<std::size_t>(shown)];
                    EXPECT_TRUE(next.record.kind == StepClose && !next.record.stale)
                        << "it stops right before the next close";
                }
            }
            // A step within the trace comes back unchanged, and one far beyond it is cut to the
            // trace's length. The 5 needs each trace to have five records or more.
            EXPECT_EQ(explorer::recordsAtSharedStep(trace, CompareBy::Records, 5), 5);
            EXPECT_EQ(explorer::recordsAtSharedStep(trace, CompareBy::Records, 1000000),
                      static_cast<std::int32_t>(trace.steps.size()));
        }
        EXPECT_EQ(explorer::sharedStepCount(traces, CompareBy::Records), longest);
        EXPECT_EQ(explorer::sharedStepCount(traces, CompareBy::Closed), mostCloses);
    }
}

TEST(SideBySide, EachPictureSaysItsSearchItsCountersAndAtTheEndItsCostBesideTheCheapest) {
    // Greedy distance walks through the dear cells; Dijkstra goes round them.
    const explorer::GridSetup setup = makeAsciiSetup({"S99.", "...G", "...."});
    const explorer::Trace greedy =
        explorer::buildTrace(setup, settingsOf(SearchChoice::Distance, DiagonalRule::Never));
    const explorer::Trace dijkstra =
        explorer::buildTrace(setup, settingsOf(SearchChoice::Dijkstra));
    // A step counts the records applied, so the full size is the step at which the result lines
    // appear.
    const auto end = [](const explorer::Trace& trace) {
        return static_cast<std::int32_t>(trace.steps.size());
    };
    const std::vector<explorer::PanelLine> early = explorer::sideBySideLines(greedy, 1);
    ASSERT_EQ(early.size(), 4u) << "no result before the end";
    EXPECT_EQ(early[0].text, "distance (greedy)");
    EXPECT_EQ(early[1].text, "diagonals never, h euclidean");
    EXPECT_EQ(early[2].text, "Record 1 of " + std::to_string(end(greedy)));
    EXPECT_EQ(early[3].text, "Closed 0, open 1, stale 0");

    const std::vector<explorer::PanelLine> done =
        explorer::sideBySideLines(dijkstra, end(dijkstra));
    ASSERT_EQ(done.size(), 6u);
    EXPECT_EQ(done[1].text, "diagonals always");
    // The three moves are one diagonal and two straight, from (0,0) to (1,1), (2,1) and (3,1),
    // passing under the 9s. The costs come from the trace's summary, so this checks the wording
    // and not the arithmetic.
    EXPECT_EQ(done[4].text,
              "Path 3 moves, cost " + explorer::readableCost(dijkstra.summary.exactPathCost));
    EXPECT_EQ(done[5].text, "Cheapest " +
                                explorer::readableCost(dijkstra.summary.exactOptimalCost) +
                                ": this is a cheapest path");
    // Greedy's path costs more than the cheapest, so its last line gives a ratio in the alert tone
    // in place of the cheapest-path sentence.
    const std::vector<explorer::PanelLine> costly = explorer::sideBySideLines(greedy, end(greedy));
    ASSERT_EQ(costly.size(), 6u);
    EXPECT_NE(costly[5].text.find(", ratio "), std::string::npos) << costly[5].text;
    EXPECT_EQ(costly[5].tone, explorer::PanelTone::Alert);
}

}  // namespace
