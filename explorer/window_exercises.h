// The window's exercises and overlays: q predicts the next close (a lesson asks any kind), m
// cycles the heat maps, a marks the cells where the estimate exceeds the true cost. Each key's
// action is a function of its own, and the picture's overlays one call.
#pragma once

#include "heat_map.h"
#include "heuristic_check.h"
#include "panel_text.h"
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
    std::string typed;          // a g-after answer as far as it is typed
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
// e: the exercise of the kind after the last one begun (g-after after next-pop, then switch,
// wrong-turn and next-pop again), all its questions, on the search shown.
void nextExerciseKind(ExplorerState& s);
// An exercise of the kind started on the search shown: its first count questions (all for 0).
// next-pop is answered with a cell (a click, or the arrows and Enter); g-after with a number
// typed and Enter; switch with y or n; wrong-turn by stepping to the record and Enter.
void startLessonExercise(ExplorerState& s, QuizKind kind, std::int32_t count);

// What the panel keeps back while a question is asked: the next record and the open list, or
// where the path went wrong; and the line said in the next record's place.
void hideExerciseAnswers(const ExplorerState& s, PanelInput& input);
// Whether where the path went wrong is kept back now.
bool wrongTurnAsked(const ExplorerState& s);

// m: the next heat map, or none.
void cycleHeatMap(ExplorerState& s);
// a: the heuristic check's cells shown or hidden.
void toggleHeuristicCells(ExplorerState& s);

// While a question is asked, a left click on the grid paints nothing: for next-pop it answers
// with its cell, the arrows move the choosing frame and Enter answers with it; g-after takes
// digits, a point, Backspace and Enter; switch y and n; wrong-turn Enter, the stepping keys
// going on as ever (c, which would tell, waits). The other kinds' stepping keys wait. True
// for an event taken so.
bool takeQuizEvent(ExplorerState& s, const SDL_Event& event);

// The heat map and its legend, the check's cells and the choosing frame, over the grid.
void drawExerciseOverlays(Screen& screen, ExplorerState& s);

}  // namespace explorer
