// The window's exercises and overlays: q predicts the next close, m cycles the heat maps, a
// marks the cells where the estimate exceeds the true cost. Each key's action is a function of
// its own, and the picture's overlays one call.
#pragma once

#include "heat_map.h"
#include "heuristic_check.h"
#include "quiz_session.h"
#include "step_state.h"

#include <SDL.h>

class Screen;

namespace explorer {

struct ExplorerState;

struct WindowExercises {
    QuizSession quiz;
    std::string quizLink;       // the lesson the exercise is of, for its result text
    std::string quizResult;     // the last exercise's result, to copy, until another begins
    CellPosition choice{0, 0};  // the choosing frame, moved by the arrows while predicting
    HeatMapKind heatMap = HeatMapKind::Off;
    bool checkShown = false;
    // The heuristic check of the grid and settings it was made for, made again when they change.
    bool checkMade = false;
    GridSetup checkedSetup;
    SearchSettings checkedSettings;
    HeuristicCheck check;
    // The marks of the step the heat map shows, where the picture keeps none.
    StepState state;
};

// q: prediction on (at the first question of the search shown) or off.
void toggleQuizMode(ExplorerState& s);
// A lesson's exercise started on the search shown: next-pop's first count questions (all for
// 0); the kinds the window does not ask say where they are marked.
void startLessonExercise(ExplorerState& s, QuizKind kind, std::int32_t count);

// m: the next heat map, or none.
void cycleHeatMap(ExplorerState& s);
// a: the heuristic check's cells shown or hidden.
void toggleHeuristicCells(ExplorerState& s);

// While predicting, a left click on the grid answers with its cell (and paints nothing), the
// arrows move the choosing frame, Enter answers with it, and the stepping keys wait; true for
// an event taken so.
bool takeQuizEvent(ExplorerState& s, const SDL_Event& event);

// The heat map and its legend, the check's cells and the choosing frame, over the grid.
void drawExerciseOverlays(Screen& screen, ExplorerState& s);

}  // namespace explorer
