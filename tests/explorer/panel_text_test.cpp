// What the panel says at a step about the search and the cell under the pointer.
#include "panel_text.h"

#include "float_text.h"

#include "ascii_setup.h"
#include "random_setup.h"
#include "step_log.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using explorer::PanelInput;
using explorer::SearchChoice;

// The start is at (3,0) and the goal at (0,1). The cheapest route is two straight moves and one
// diagonal, 2 + sqrt 2 = 3.414214.
const std::vector<std::string> kWorkedGrid = {"...S", "G..."};

// Ending every line with a newline lets a test search for a whole line by putting newlines around
// it.
std::string joined(const std::vector<explorer::PanelLine>& lines) {
    std::string text;
    for (const explorer::PanelLine& line : lines) {
        text += line.text + "\n";
    }
    return text;
}

// A step counts the records applied so far, so step 0 shows none and step 13 shows the thirteenth
// as the latest.
struct PanelCase {
    SearchChoice choice;
    std::int32_t step;
    std::int32_t hoverX, hoverY;
    std::vector<const char*> lines;  // each a whole line of the panel
};

TEST(PanelText, AtEachStepTheRecordTheCountsAndTheCellAsTheSearchHadThem) {
    const std::vector<PanelCase> cases = {
        {SearchChoice::AStar,
         13,
         1,
         1,
         {"Step 13 of 20", "Record 13: Parent (1,1) <- (2,0), g 2.4142141, key 3.4142141",
          "Next: Close (1,0)", "Open 4   closed 2   stale entries taken 0", "Cell (1,1)",
          "weight 1, ground", "open", "parent (2,0)", "g 2.4142141   key 3.4142141",
          "h 1 (straight to the goal)"}},
        {SearchChoice::AStar,
         0,
         0,
         1,
         {"Step 0 of 20", "No record applied yet", "Next: Open (3,0)",
          "Open 0   closed 0   stale entries taken 0", "not reached", "no parent", "g -   key -",
          "h 0 (straight to the goal)"}},
        {SearchChoice::AStar,
         2,
         3,
         0,
         {"Record 2: Close (3,0)", "closed", "the start: no parent",
          "g 0   key: none, the start is the only entry"}},
        // The greedy key: the cheaper route took over (1,0) by step 16.
        {SearchChoice::DirectionSign,
         16,
         1,
         0,
         {"Record 16: Parent (1,0) <- (2,0), g 2, key -1", "parent (2,0)", "g 2   key -1"}},
        {SearchChoice::DirectionSign,
         24,
         1,
         1,
         {"Step 24 of 24", "Record 24: Close (0,1)", "End of the log",
          "Open 2   closed 6   stale entries taken 1", "closed, on the path", "Result",
          "Path 3 moves (4 cells), cost 3.414214", "Cheapest possible 3.414214, ratio 1.000",
          "> direction sign: cost 3.414214, ratio 1.000", "   distance: cost 3.414214, ratio 1.000",
          "   A*: cost 3.414214, ratio 1.000", "   Dijkstra: cost 3.414214, ratio 1.000",
          "   breadth-first: cost 4.242642, ratio 1.243",
          "   weighted A*: cost 3.414214, ratio 1.000",
          "May miss the cheapest: the key ignores the cost so far"}},
    };
    for (const PanelCase& c : cases) {
        const explorer::GridSetup setup = makeAsciiSetup(kWorkedGrid);
        const explorer::Trace trace = explorer::buildTrace(setup, c.choice);
        std::array<explorer::TraceSummary, explorer::kSearchChoiceCount> comparison;
        for (int i = 0; i < explorer::kSearchChoiceCount; ++i) {
            comparison[static_cast<std::size_t>(i)] =
                explorer::buildTrace(setup, explorer::kSearchKinds[i].choice).summary;
        }
        PanelInput input;
        input.settings.choice = c.choice;
        input.trace = &trace;
        input.step = c.step;
        input.hoverX = c.hoverX;
        input.hoverY = c.hoverY;
        input.comparison = &comparison;
        input.setup = &setup;
        input.fileName = "room.txt";
        const std::string text = joined(explorer::panelLines(input));
        for (const char* line : c.lines) {
            EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos)
                << explorer::searchKind(c.choice).name << " step " << c.step << ": no line \""
                << line << "\" in\n"
                << text;
        }
    }
    EXPECT_EQ(stepLog.count, 0);
}

TEST(PanelText, WithoutATraceItSaysWhatToDoAndShowsTheCellsWeight) {
    explorer::GridSetup setup = makeAsciiSetup({"S.4"});
    setup.goalX = -1;
    setup.goalY = -1;
    PanelInput input;
    input.setup = &setup;
    input.hoverX = 2;
    input.hoverY = 0;
    input.fileName = "grid.txt";
    input.unsaved = true;
    input.message = "Place a start (s) and a goal (g) on the grid first";
    const std::string text = joined(explorer::panelLines(input));
    // A wall painted at 10 reads "10", not the shorter "1e+01".
    input.hoverX = 5;
    EXPECT_NE(joined(explorer::panelLines(input)).find("\nweight 10, wall\n"), std::string::npos);
    // On the stealth demo's map the weight is a terrain level, and the panel says so.
    input.stealthLevels = true;
    setup.at(5, 0) = explorer::CellTerrain{1, 12.0f};
    EXPECT_NE(joined(explorer::panelLines(input)).find("\nlevel 12 (weight 12), ground\n"),
              std::string::npos);
    input.stealthLevels = false;
    setup.at(5, 0) = explorer::CellTerrain{0, 10.0f};
    for (const char* line :
         {"Grid: grid.txt (not saved)", "Place a start (s) and a goal (g)", "Cell (2,0)",
          "weight 4, ground", "Place a start (s) and a goal (g) on the grid first"}) {
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos)
            << "no line \"" << line << "\" in\n"
            << text;
    }
    EXPECT_EQ(text.find("Step "), std::string::npos) << text;
    EXPECT_NE(text.find("\nPaint with the mouse, 0-9 set the brush\n"), std::string::npos) << text;
}

// Painting is offered where the cells are drawn large enough for it: by default only on the
// demos' grid, and as the window says on any.
TEST(PanelText, PaintingIsOfferedWhereTheCellsAreLargeEnough) {
    const struct {
        std::int32_t width;
        std::int32_t height;
        std::optional<bool> paintable;
        bool offered;
    } cases[] = {
        {64, 48, std::nullopt, false}, {32, 20, std::nullopt, true}, {64, 48, true, true},
        {32, 20, false, false},
    };
    for (const auto& c : cases) {
        const explorer::GridSetup setup(c.width, c.height);
        PanelInput input;
        input.setup = &setup;
        input.fileName = "field.map";
        input.paintable = c.paintable;
        const std::string text = joined(explorer::panelLines(input));
        EXPECT_EQ(text.find("\nPaint with the mouse, 0-9 set the brush\n") != std::string::npos,
                  c.offered)
            << text;
        EXPECT_EQ(text.find("\ns and g place them at the cell pointed at\n") != std::string::npos,
                  !c.offered)
            << text;
    }
}

}  // namespace

namespace {

// Paths of equal cost read equal in the Result lines, though the floats the searches stored for
// them were rounded in different orders and differ in their last digits.
TEST(PanelText, PathsOfEqualCostReadEqualWhateverTheirStoredFloats) {
    // The fixed seed makes each run draw the same grids. One generator serves all rounds, so an
    // extra draw in one round changes the grids of those after it.
    std::mt19937 random(20261224);
    // Counts pairs of equal cost whose stored floats differ, to prove at the end that the case was
    // really met.
    int floatsDiffered = 0;
    for (int round = 0; round < 20; ++round) {
        // Plain ground between walls, where routes of equal cost abound.
        const explorer::GridSetup setup = test_support::randomSetup(random, 20, 1);
        const explorer::Trace trace = explorer::buildTrace(setup, SearchChoice::AStar);
        // Without a path there are no costs to compare, so the round is skipped.
        if (!trace.summary.reached) {
            continue;
        }
        std::array<explorer::TraceSummary, explorer::kSearchChoiceCount> comparison{};
        for (int i = 0; i < explorer::kSearchChoiceCount; ++i) {
            comparison[static_cast<std::size_t>(i)] =
                explorer::buildTrace(setup, explorer::kSearchKinds[i].choice).summary;
        }
        PanelInput input;
        input.trace = &trace;
        // The last step is needed, because the Result lines are read from the panel at the end of
        // the log.
        input.step = static_cast<std::int32_t>(trace.steps.size());
        input.setup = &setup;
        input.comparison = &comparison;
        const std::string text = joined(explorer::panelLines(input));
        // Each key's row reads "<title>: cost X, ratio R".
        std::vector<std::string> costs;
        for (const explorer::SearchKind& kind : explorer::kSearchKinds) {
            // This finds the first match, and "A*: cost " also occurs inside the weighted A* row,
            // so the plain A* row has to come first in the panel.
            const std::size_t at = text.find(std::string(kind.title) + ": cost ");
            ASSERT_NE(at, std::string::npos) << kind.title << " in\n" << text;
            // 7 is the length of ": cost ". The text from there to the comma is the cost, so "A*:
            // cost 3.414214, ratio 1.000" yields "3.414214".
            const std::size_t begin = at + std::string(kind.title).size() + 7;
            costs.push_back(text.substr(begin, text.find(',', begin) - begin));
        }
        // costs was filled in kSearchKinds order, as comparison was, so the same index means the
        // same key in both. With j below i each pair is compared once.
        for (std::size_t i = 0; i < costs.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const explorer::TraceSummary& a = comparison[i];
                const explorer::TraceSummary& b = comparison[j];
                // Pairs whose exact costs are more than 1e-7 apart are different lengths and may
                // read differently, so they are passed over.
                if (std::fabs(a.exactPathCost - b.exactPathCost) > 1e-7) {
                    continue;
                }
                floatsDiffered += a.pathCost != b.pathCost ? 1 : 0;
                EXPECT_EQ(costs[i], costs[j]) << "round " << round << " keys " << i << ", " << j;
            }
        }
    }
    // If no pair had differing floats, the text comparisons above would pass without testing
    // anything, so a change of seed, grid size or rounds must keep this above zero.
    EXPECT_GT(floatsDiffered, 0) << "no grid of the run had equal paths of differing floats";
}

}  // namespace

namespace {

// Where a dearer path went wrong, with the cost the cell was closed at beside its cheapest,
// each with the decimals that tell them apart.
TEST(PanelText, WhereAPathWentWrongSaysTheCostItClosedAtAndTheCheapest) {
    const explorer::GridSetup setup = makeAsciiSetup({"S999G", "....."});
    const explorer::Trace trace = explorer::buildTrace(setup, SearchChoice::Distance);
    ASSERT_GE(trace.summary.firstCostlyClose, 0);
    PanelInput input;
    input.settings.choice = SearchChoice::Distance;
    input.trace = &trace;
    input.step = static_cast<std::int32_t>(trace.steps.size());
    input.setup = &setup;
    const std::string text = joined(explorer::panelLines(input));
    const std::string record = std::to_string(trace.summary.firstCostlyClose + 1);
    // The greedy key goes along the nines and closes the first at 9 + 9 = 18; from below it
    // costs 9 + 1.414214 + 1.
    EXPECT_NE(text.find("\nWent wrong at record " + record + ": (2,0) closed with g 18\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nits cheapest is 11.41\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPath 4 moves (5 cells), cost 28\n"), std::string::npos) << text;
}

// A parent switch whose new g prints as the old one says why the search took it; one whose
// figures differ in print says nothing more.
TEST(PanelText, AParentSwitchEqualInPrintSaysItIsLowerInTheLastBit) {
    std::mt19937 random(20270104);
    int equal = 0;
    int apart = 0;
    for (int round = 0; round < 60 && (equal == 0 || apart == 0); ++round) {
        const explorer::GridSetup setup = test_support::randomSetup(random, 15, 4);
        const explorer::Trace trace = explorer::buildTrace(setup, SearchChoice::AStar);
        std::vector<float> lastG(static_cast<std::size_t>(setup.width * setup.height), -1.0f);
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            const explorer::TraceStep& step = trace.steps[i];
            if (step.record.kind != StepParent) {
                continue;
            }
            float& before = lastG[setup.indexOf(step.record.x, step.record.y)];
            if (before >= 0.0f) {
                const bool samePrint = explorer::floatText(before) == explorer::floatText(step.g);
                PanelInput input;
                input.trace = &trace;
                input.step = static_cast<std::int32_t>(i + 1);
                input.setup = &setup;
                const std::string text = joined(explorer::panelLines(input));
                const bool said = text.find(
                                      "\nequal in print: the new sum is lower in the last "
                                      "bit of a 32-bit float\n") != std::string::npos;
                EXPECT_EQ(said, samePrint) << "record " << i + 1 << " of round " << round;
                (samePrint ? equal : apart) += 1;
            }
            before = step.g;
        }
    }
    EXPECT_GT(equal, 0) << "no switch equal in print was met";
    EXPECT_GT(apart, 0);
}

}  // namespace

namespace {

// The cell under the pointer at the end of a greedy search across a swamp: the g the search
// gave it beside its cheapest g from the start (in the same 32-bit form: 20.414214015 is
// 20.414213 as a float), and "-" where no route leads.
TEST(PanelText, HoverGivesTheCellsGBesideItsCheapestG) {
    // The distance key walks the top row through the swamp; the cheapest route to (3,0) leaves
    // it after the first cell and goes round below. (0,2) is walled in.
    const explorer::GridSetup setup = makeAsciiSetup({
        "S999..G",
        "##.....",
        ".#.....",
    });
    explorer::SearchSettings settings;
    settings.choice = SearchChoice::Distance;
    const explorer::TracedRun run = explorer::buildTraceFirst(setup, settings);
    struct HoverCase {
        std::int32_t x, y;
        std::vector<const char*> lines;
    };
    // 9 + 1.414214 + 1 + 9 round the swamp; 9 + 1.414214 + 1 + 1 + 1 to the goal's diagonal.
    const std::vector<HoverCase> cases = {
        {3, 0, {"g 27   key 3", "cheapest g 20.414213", "h 3 (straight to the goal)"}},
        {5, 1, {"cheapest g 13.414214"}},
        {0, 0, {"the start: no parent", "cheapest g 0"}},
        {0, 2, {"not reached", "cheapest g -, no route from the start"}},
    };
    for (const HoverCase& c : cases) {
        PanelInput input;
        input.settings = settings;
        input.trace = &run.trace;
        input.step = static_cast<std::int32_t>(run.trace.steps.size());
        input.hoverX = c.x;
        input.hoverY = c.y;
        input.setup = &setup;
        input.cheapestCosts = &explorer::cheapestCostsOf(*run.cheapest);
        const std::string text = joined(explorer::panelLines(input));
        for (const char* line : c.lines) {
            EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos)
                << "(" << c.x << "," << c.y << "): no line \"" << line << "\" in\n"
                << text;
        }
    }
}

}  // namespace

namespace {

// sqrt 2 in the panel: the straight line to the goal from its diagonal neighbour, the open
// list's h and the diagonal step's factor in the pseudocode all read 1.414214, never the
// float nearest sqrt 2 (1.4142135); where the search's g is the cheapest, both read alike.
TEST(PanelText, SquareRootOfTwoReadsAsTheDiagonalStepsFactorEverywhereInThePanel) {
    const explorer::GridSetup setup = makeAsciiSetup({
        "S....",
        ".....",
        "....G",
    });
    explorer::SearchSettings settings;
    settings.choice = SearchChoice::AStar;
    const explorer::TracedRun run = explorer::buildTraceFirst(setup, settings);
    PanelInput input;
    input.settings = settings;
    input.trace = &run.trace;
    input.step = static_cast<std::int32_t>(run.trace.steps.size());
    input.hoverX = 3;
    input.hoverY = 1;
    input.setup = &setup;
    input.cheapestCosts = &explorer::cheapestCostsOf(*run.cheapest);
    const std::string first = joined(explorer::panelLines(input));
    const std::string second = joined(explorer::sidePanelLines(input));
    EXPECT_NE(first.find("\nh 1.414214 (straight to the goal)\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\ng 3.4142141   key 4.828428\ncheapest g 3.4142141\n"), std::string::npos)
        << first;
    EXPECT_NE(second.find("\ng' = g + weight x (1 or 1.414214); breadth: g + 1\n"),
              std::string::npos)
        << second;
    EXPECT_EQ(explorer::diagonalStepText(), "1.414214");
    // At every step, the open list's distances too.
    bool listed = false;
    for (input.step = 0; input.step <= static_cast<std::int32_t>(run.trace.steps.size());
         ++input.step) {
        const std::string text =
            joined(explorer::panelLines(input)) + joined(explorer::sidePanelLines(input));
        EXPECT_EQ(text.find("1.4142135"), std::string::npos) << text;
        listed = listed || text.find(" h 1.414214\n") != std::string::npos;
    }
    EXPECT_TRUE(listed) << "no open entry a diagonal step from the goal";
}

}  // namespace
