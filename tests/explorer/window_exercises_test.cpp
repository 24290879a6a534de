// The window's exercises driven headless: q asks which cell is closed next at each close and
// marks clicks and Enter without painting, m lays the heat maps over the grid, a frames the
// cells where the estimate exceeds the true cost.
#include "explorer_app.h"
#include "explorer_startup.h"
#include "heat_map_view.h"
#include "panel_text.h"

#include "ascii_setup.h"
#include "cell_centre.h"
#include "colour_equality.h"
#include "demo_fixture.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_window_fixture.h"
#include "screen.h"
#include "stepped_clock.h"
#include "surface_pixels.h"
#include "test_frame_driver.h"

#include "cell_figures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

explorer::ExplorerState& explorerState = explorer_test::windowState();
const test_support::FrameDriver& input = explorer_test::windowInput();
using explorer::SearchChoice;

using explorer_test::panelText;
using test_support::centre;

using WindowExercises = explorer_test::ExplorerWindowTest;

explorer::SearchSettings dijkstra() {
    explorer::SearchSettings settings;
    settings.choice = SearchChoice::Dijkstra;
    return settings;
}

TEST_F(WindowExercises, PredictionAsksAtEachCloseAndMarksClicksAndEnterWithoutPainting) {
    load({"S.G"}, dijkstra());
    const explorer::GridSetup before = explorer::currentSetup(explorerState);
    input.type('q');
    ASSERT_TRUE(explorerState.exercises.quiz.on);
    // The first question is the start's own close, asked before its record.
    ASSERT_FALSE(explorerState.exercises.quiz.questions.empty());
    EXPECT_EQ(explorerState.exercises.quiz.questions[0].cell, (explorer::CellPosition{0, 0}));
    EXPECT_EQ(explorerState.step, explorerState.exercises.quiz.questions[0].record);

    // A click on the start answers the first question, and paints nothing.
    input.click(centre(0), centre(0));
    EXPECT_EQ(explorer::currentSetup(explorerState), before);
    EXPECT_TRUE(explorerState.hasTrace);
    EXPECT_NE(explorerState.message.find("Right: (0,0) is closed next. 1 of 1 right"),
              std::string::npos)
        << explorerState.message;
    const std::int32_t second = explorerState.exercises.quiz.questions[1].record;
    EXPECT_EQ(explorerState.step, second);

    // The stepping keys wait while a question is open.
    input.key(SDLK_PAGEDOWN, 0);
    input.key(SDLK_END, 0);
    EXPECT_EQ(explorerState.step, second);

    // The arrows move the choosing frame from the start; Enter answers with it.
    input.key(SDLK_RIGHT, 0);
    input.key(SDLK_RIGHT, 0);
    EXPECT_EQ(explorerState.exercises.choice, (explorer::CellPosition{2, 0}));
    input.key(SDLK_RETURN, 0);
    EXPECT_NE(explorerState.message.find("Wrong: (2,0) is not on the open list. 1 of 2 right; "
                                         "missed 2"),
              std::string::npos)
        << explorerState.message;

    input.click(centre(2), centre(0));
    EXPECT_FALSE(explorerState.exercises.quiz.on) << "the last close answered";
    EXPECT_NE(explorerState.message.find("Done: 2 of 3 right; missed 2"), std::string::npos)
        << explorerState.message;
    EXPECT_EQ(explorerState.step, static_cast<std::int32_t>(explorerState.trace.steps.size()));
    EXPECT_EQ(explorer::currentSetup(explorerState), before);
}

TEST_F(WindowExercises, PredictionEndsWhenTheSearchChanges) {
    load({"S.G"}, dijkstra());
    input.type('q');
    ASSERT_TRUE(explorerState.exercises.quiz.on);
    input.type('k');  // another key's search replaces the one asked about
    input.click(centre(0), centre(0));
    EXPECT_FALSE(explorerState.exercises.quiz.on);
    EXPECT_EQ(explorerState.message, "Prediction ended: the search changed");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A g is typed, digits and a point, and Enter answers; the window stands before the record
// asked about, whose line and the open list the panel keeps back, and the digits choose no brush.
TEST_F(WindowExercises, GAfterTakesATypedNumberAndEnterAtEachParentRecord) {
    load({"S.G"}, dijkstra());
    const float brush = appState.brush;
    explorer::startLessonExercise(explorerState, explorer::QuizKind::GAfter, 0);
    const explorer::QuizSession& quiz = explorerState.exercises.quiz;
    ASSERT_TRUE(quiz.on);
    EXPECT_EQ(explorerState.message,
              "What g does (1,0) have after record 4, which links it to (0,0)? Type it and "
              "press Enter (digits and a point); q ends");
    const struct {
        std::int32_t step;  // where the question is asked: before its record and its open
        const char* keys;
        const char* panel;  // the line in the next record's place once the keys are typed
        const char* verdict;
    } cases[] = {
        {2, "", "Next: the g of (1,0) after record 4? Type it", nullptr},
        {2, "\n", "Type it", "Type the g first (digits and a point), then Enter"},
        {2, "1.0", "You typed 1.0", nullptr},
        {2, "\n", "Next: the g of (2,0) after record 7? Type it",
         "Right: g 1. 1 of 1 right; what g does (2,0) have after record 7"},
        {5, "3\b2..5", "You typed 2.5", nullptr},
        {5, "\n", "", "Wrong: record 7 gives (2,0) g 2 by way of (1,0). Done: 1 of 2 right; "
                      "missed 2. To copy: Lesson #"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("keys ") + c.keys);
        EXPECT_EQ(explorerState.step, c.step);
        // The stepping keys wait while a question is asked.
        input.key(SDLK_PAGEDOWN, 0);
        input.key(SDLK_RIGHT, 0);
        EXPECT_EQ(explorerState.step, c.step);
        press(c.keys);
        const std::string panel = panelText();
        if (quiz.on) {
            EXPECT_TRUE(contains(panel, c.panel)) << panel;
            EXPECT_FALSE(contains(panel, "Next: Parent")) << panel;
            EXPECT_TRUE(contains(panel, "Open list: hidden")) << panel;
        }
        if (c.verdict != nullptr) {
            EXPECT_TRUE(contains(explorerState.message, c.verdict)) << explorerState.message;
        }
    }
    EXPECT_FALSE(quiz.on);
    EXPECT_TRUE(contains(explorerState.exercises.quizResult,
                         "&quiz=g-after; answers 1.0 2.5; 1 of 2 right; missed 2"))
        << explorerState.exercises.quizResult;
    EXPECT_EQ(appState.brush, brush);
}

// y and n answer whether the record switches a parent; the score and the result keep them as
// --answers takes them.
TEST_F(WindowExercises, SwitchTakesYOrNAtEachParentRecord) {
    load({"S..", ".9.", "..G"}, dijkstra());
    explorer::startLessonExercise(explorerState, explorer::QuizKind::Switch, 5);
    const explorer::QuizSession& quiz = explorerState.exercises.quiz;
    ASSERT_TRUE(quiz.on);
    ASSERT_EQ(quiz.records.size(), 5u);
    const struct {
        char key;
        const char* verdict;
    } cases[] = {
        {'n', "Right: it gives the cell its first parent. 1 of 1 right; does record"},
        {'y', "Wrong: record 6 gives (0,1) its first parent, (0,0). 1 of 2 right; missed 2"},
        {'\n', "Answer with y (it switches a parent) or n (it does not)"},
        {'n', "Right: it gives the cell its first parent. 2 of 3 right; missed 2"},
        {'n', "Right: it gives the cell its first parent. 3 of 4 right; missed 2"},
        {'y', "Right: it switches a parent. Done: 4 of 5 right; missed 2. To copy: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        if (quiz.on) {
            // Before the record asked about, and before the open of a first reach: the record
            // shown last is never the asked cell's open.
            const std::int32_t record = explorer::askedRecord(quiz);
            const explorer::TraceRecord& asked = explorerState.trace.steps[record].record;
            EXPECT_EQ(explorerState.step, explorer::askedStep(quiz, explorerState.trace));
            EXPECT_LE(record - explorerState.step, 1);
            const explorer::TraceRecord& last = explorerState.trace.steps[explorerState.step - 1].record;
            EXPECT_FALSE(last.kind == StepOpen && last.x == asked.x && last.y == asked.y);
            const std::string panel = panelText();
            EXPECT_TRUE(contains(panel, "switch the parent of")) << panel;
        }
        press(std::string(1, c.key));
        EXPECT_TRUE(contains(explorerState.message, c.verdict)) << explorerState.message;
    }
    EXPECT_TRUE(contains(explorerState.exercises.quizResult,
                         "answers no yes no no yes; 4 of 5 right; missed 2"))
        << explorerState.exercises.quizResult;
}

// wrong-turn starts at the path's end and keeps back where it went wrong (the panel's lines,
// the frame, c); the stepping keys go on, and Enter answers with the record shown.
TEST_F(WindowExercises, WrongTurnIsAnsweredBySteppingToTheRecordAndEnter) {
    explorer::SearchSettings distance;
    distance.choice = SearchChoice::Distance;
    const std::vector<std::string> rows = {"S.9...G", "......."};
    load(rows, distance);
    ASSERT_EQ(explorerState.trace.summary.firstCostlyClose, 18) << "record 19 goes wrong";
    const std::int32_t end = static_cast<std::int32_t>(explorerState.trace.steps.size());
    const Colour kWentWrong{128, 0, 128, 0};
    const struct {
        const char* keys;  // after Home; 'd' is Page Down, 'r' Right
        const char* verdict;
    } cases[] = {
        {"drrrrrrrr", "Wrong: record 19 closes (3,0), a cell of the path, with g 11; its cheapest "
                      "is 3.828428. Done: 0 of 1 right; missed 1"},
        {"drrrrrrrrr", "Right: record 19 is where the path goes wrong. Done: 1 of 1 right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        explorer::startLessonExercise(explorerState, explorer::QuizKind::WrongTurn, 0);
        ASSERT_TRUE(explorerState.exercises.quiz.on);
        EXPECT_EQ(explorerState.step, end);
        EXPECT_FALSE(contains(panelText(), "Went wrong")) << panelText();
        input.key(SDLK_c, 'c');
        EXPECT_EQ(explorerState.step, end) << "c would tell";
        input.key(SDLK_HOME, 0);
        input.key(SDLK_RETURN, 13);
        EXPECT_EQ(explorerState.message,
                  "No record is applied at the start: step to the record, then Enter");
        for (const char* key = c.keys; *key != '\0'; ++key) {
            input.key(*key == 'd' ? SDLK_PAGEDOWN : SDLK_RIGHT, 0);
        }
        if (explorerState.step == 19) {
            const std::string panel = panelText();
            EXPECT_FALSE(contains(panel, "Went wrong")) << panel;
            EXPECT_FALSE(contains(panel, "Result")) << panel;
            // Cell (3,0) is not framed as where it went wrong.
            EXPECT_NE(colourAt(demoScreen->surface, 3 * kCellSize, centre(0)), kWentWrong);
        }
        input.key(SDLK_RETURN, 13);
        EXPECT_TRUE(contains(explorerState.message, c.verdict)) << explorerState.message;
        EXPECT_FALSE(explorerState.exercises.quiz.on);
    }
    // Once answered, the panel and the frame tell again.
    explorer::goToStep(explorerState, 19);
    explorerState.redraw = true;
    input.idlePasses(1);
    EXPECT_TRUE(contains(panelText(), "Went wrong at record 19")) << panelText();
    EXPECT_EQ(colourAt(demoScreen->surface, 3 * kCellSize, centre(0)), kWentWrong);
}

// e begins the kinds in turn on the search shown, each at its first question; a kind with
// nothing to ask says so, and the next e goes on.
TEST_F(WindowExercises, EBeginsTheNextKindInTurn) {
    load({"S.G"}, dijkstra());
    const explorer::QuizSession& quiz = explorerState.exercises.quiz;
    const struct {
        explorer::QuizKind kind;
        bool on;
        const char* message;
    } cases[] = {
        {explorer::QuizKind::GAfter, true, "What g does (1,0) have after record 4"},
        {explorer::QuizKind::Switch, true, "Does record 4, which links (1,0) to (0,0)"},
        {explorer::QuizKind::WrongTurn, false,
         "wrong-turn: This search (dijkstra) finds a cheapest path, so no record goes wrong; ask "
         "it of a greedy key (e: the next kind)"},
        {explorer::QuizKind::NextPop, true, "Which cell is closed next?"},
        {explorer::QuizKind::GAfter, true, "What g does (1,0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(explorer::quizKindName(c.kind));
        input.type('e');
        EXPECT_EQ(quiz.kind, c.kind);
        EXPECT_EQ(quiz.on, c.on);
        EXPECT_EQ(explorerState.message.rfind(c.message, 0), 0u) << explorerState.message;
    }
}

TEST_F(WindowExercises, AKindWithNothingToAskSaysWhy) {
    load({"S.G"}, dijkstra());
    explorer::startLessonExercise(explorerState, explorer::QuizKind::WrongTurn, 0);
    EXPECT_FALSE(explorerState.exercises.quiz.on);
    EXPECT_EQ(explorerState.message,
              "This search (dijkstra) finds a cheapest path, so no record goes wrong; ask it of "
              "a greedy key");
}

TEST_F(WindowExercises, HeatMapsCycleOverTheGridAndBackToThePlainPicture) {
    load({"S....", ".....", "....G"}, dijkstra());
    SDL_Surface* surface = demoScreen->surface;
    const std::vector<Uint8> plain = surfaceRows(surface);
    const Colour startPlain = colourAt(surface, centre(0), centre(0));
    // g at the end: each reached cell in the colour of its place between the least and the
    // most g; the start keeps its marker.
    input.type('m');
    EXPECT_EQ(explorerState.exercises.heatMap, explorer::HeatMapKind::G);
    const explorer::StepState state =
        explorer::stateAtStep(explorerState.trace, explorerState.step);
    const std::vector<double> g =
        explorer::heatMapValues(explorer::HeatMapKind::G, explorer::currentSetup(explorerState),
                                explorerState.settings, &state, nullptr);
    const double most = *std::max_element(g.begin(), g.end(), [](double a, double b) {
        return std::isnan(a) || (!std::isnan(b) && a < b);
    });
    EXPECT_EQ(colourAt(surface, centre(1), centre(0)), explorer::heatColour(g[1] / most));
    EXPECT_EQ(colourAt(surface, centre(0), centre(0)), startPlain);
    const std::vector<Uint8> heat = surfaceRows(surface);
    EXPECT_NE(heat, plain);
    for (int i = 0; i < 4; ++i) {
        input.type('m');
    }
    EXPECT_EQ(explorerState.exercises.heatMap, explorer::HeatMapKind::Off);
    EXPECT_EQ(surfaceRows(surface), plain);
}

// At 48 pixels a cell the heat map's cells carry their figures: g at the top left, h at the
// top right, the key at the foot, in small digits on white boxes; nearer than 48 only.
TEST_F(WindowExercises, CellsOf48PixelsCarryTheirFiguresOverTheHeatMap) {
    load({"S....", ".....", "....G"}, dijkstra());
    SDL_Surface* surface = demoScreen->surface;
    input.type('m');
    const std::vector<Uint8> at24 = surfaceRows(surface);
    input.type('z');
    EXPECT_EQ(explorerState.view.zoom().pixels, 32);
    input.type('z');
    ASSERT_EQ(explorerState.view.zoom().pixels, 48);
    explorerState.view.panBy(100000, 100000);
    explorerState.redraw = true;
    input.idlePasses(1);
    ASSERT_EQ(explorerState.view.left(), 0);
    ASSERT_EQ(explorerState.view.top(), 0);
    const Colour ink{40, 40, 40, 0};
    const Colour box{255, 255, 255, 0};
    // Cell (1,1): g 1.41 at (49, 56) below the coordinates' band, h (the distance, which
    // Dijkstra's key leaves out) at the top right, and the key, g alone, at the foot.
    const int left = 48;
    const int top = 48;
    EXPECT_EQ(colourAt(surface, left + 1, top + 8), box) << "g's box";
    // '1' is the first of g's digits: its stem's top pixel is the glyph's second column.
    EXPECT_EQ(colourAt(surface, left + 3, top + 9), ink);
    EXPECT_EQ(colourAt(surface, left + 46, top + 8), box) << "h's box";
    EXPECT_EQ(colourAt(surface, left + 24, top + 47 - 7), box) << "the key's box";
    // Off again: the figures go with the heat map.
    for (int i = 0; i < 4; ++i) {
        input.type('m');
    }
    EXPECT_NE(colourAt(surface, left + 3, top + 9), ink);
    input.type('m');
    input.type('x');
    input.type('x');
    EXPECT_EQ(surfaceRows(surface), at24) << "back at 24 pixels, no figures";
}

TEST_F(WindowExercises, TheCheckFramesTheCellsWhereTheEstimateExceedsTheTrueCost) {
    explorer::SearchSettings manhattan;
    manhattan.choice = SearchChoice::AStar;
    manhattan.heuristic = explorer::HeuristicChoice::Manhattan;
    load({"S.", ".G"}, manhattan);
    input.type('a');
    EXPECT_NE(explorerState.message.find("1 cells where W x h exceeds the true cost, 1 moves"),
              std::string::npos)
        << explorerState.message;
    const Colour frame = colourAt(demoScreen->surface, 2, centre(0));
    EXPECT_EQ(frame, (Colour{220, 0, 60, 0}));
}

}  // namespace

namespace {

TEST(WindowExercisesPanel, WhileAQuestionIsOpenThePanelGivesNoAnswerAway) {
    const explorer::GridSetup setup = makeAsciiSetup({"S.G"});
    const explorer::Trace trace = explorer::buildTrace(setup, SearchChoice::Dijkstra);
    explorer::PanelInput panel;
    panel.trace = &trace;
    panel.setup = &setup;
    panel.step = 1;
    for (const bool hidden : {false, true}) {
        panel.answerHidden = hidden;
        std::string text;
        std::vector<explorer::PanelLine> lines = explorer::panelLines(panel);
        const std::vector<explorer::PanelLine> side = explorer::sidePanelLines(panel);
        lines.insert(lines.end(), side.begin(), side.end());
        for (const explorer::PanelLine& line : lines) {
            text += line.text + "\n";
        }
        EXPECT_EQ(text.find("Next: Close (0,0)") != std::string::npos, !hidden) << text;
        EXPECT_EQ(text.find("Open list: 1 entr") != std::string::npos, !hidden) << text;
        EXPECT_EQ(text.find("Open list: hidden while you predict") != std::string::npos, hidden);
    }
}

}  // namespace

namespace {

using explorer::cellFigureText;

TEST(CellFigures, AFigureKeepsTwoDecimalsWhereTheyFit) {
    const struct {
        double value;
        int widest;
        const char* text;
    } cases[] = {
        {16.234, 22, "16.23"},  {3.0, 22, "3"},       {1.5, 22, "1.5"}, {1.414214, 22, "1.41"},
        {123.456, 22, "123.5"}, {123.456, 16, "123"}, {0.004, 22, "0"}, {9999.99, 10, "10000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cellFigureText(c.value, c.widest), c.text) << c.value << " in " << c.widest;
    }
}

}  // namespace
