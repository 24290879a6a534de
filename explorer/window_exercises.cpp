// The exercises in the window: the prediction's questions asked at their steps, the answers
// marked with their reasons in the panel's message, and the overlays drawn over the grid.
#include "window_exercises.h"

#include "cell_figures.h"
#include "explorer_app.h"
#include "explorer_lesson.h"
#include "heat_map_view.h"
#include "panel_view.h"
#include "pointer.h"
#include "screen.h"

#include <algorithm>
#include <cstdio>

namespace explorer {

namespace {

constexpr Colour kChoosingFrame{200, 0, 200, 0};
constexpr Colour kOverestimated{220, 0, 60, 0};

bool quizStillFits(ExplorerState& s) {
    QuizSession& quiz = s.exercises.quiz;
    if (quiz.on && (!s.hasTrace || s.comparing || !quizSessionFits(quiz, s.trace))) {
        quiz.on = false;
        s.message = "Prediction ended: the search changed";
    }
    return quiz.on;
}

void askCurrentQuestion(ExplorerState& s) {
    const QuizSession& quiz = s.exercises.quiz;
    s.playing = false;
    goToStep(s, quiz.questions[quiz.next].record);
}

void answerWith(ExplorerState& s, CellPosition answer) {
    QuizSession& quiz = s.exercises.quiz;
    const QuizMark mark = answerQuizSession(quiz, s.trace, answer);
    const std::string verdict =
        mark.right ? "Right: " + cellText(answer) + " is closed next" : "Wrong: " + mark.reason;
    if (quiz.on) {
        askCurrentQuestion(s);
        s.message = verdict + ". " + quizSessionScore(quiz) + "; which cell is closed next?";
    } else {
        goToStep(s, static_cast<std::int32_t>(s.trace.steps.size()));
        const std::string result = quizResultText(quiz, s.exercises.quizLink);
        s.exercises.quizResult = result;
        s.message = verdict + ". Done: " + quizSessionScore(quiz) + ". To copy: " + result;
        // The window has no clipboard: the result to copy goes where the program was started.
        std::printf("%s\n", result.c_str());
        std::fflush(stdout);
    }
    s.redraw = true;
}

const HeuristicCheck& currentCheck(ExplorerState& s) {
    WindowExercises& e = s.exercises;
    const GridSetup setup = currentSetup(s);
    if (!e.checkMade || e.checkedSetup != setup || e.checkedSettings != s.settings) {
        e.checkedSetup = setup;
        e.checkedSettings = s.settings;
        e.check = setup.hasGoal() ? checkHeuristic(setup, s.settings) : HeuristicCheck{};
        e.checkMade = true;
    }
    return e.check;
}

// The cell under the pointer, read as every click of the window reads it.
bool pointerCell(const ExplorerState& s, std::int32_t& x, std::int32_t& y) {
    const PointerPosition pointer = readPointer();
    return pointer.x >= 0 && pointer.y >= 0 && pointer.x < s.view.areaWidth() &&
           pointer.y < s.view.areaHeight() && s.view.cellAt(pointer.x, pointer.y, x, y);
}

bool isSteppingKey(SDLKey key) {
    switch (key) {
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN:
        case SDLK_HOME:
        case SDLK_END:
        case SDLK_SPACE:
        case SDLK_c:
            return true;
        default:
            return false;
    }
}

bool moveChoice(ExplorerState& s, SDLKey key) {
    CellPosition& choice = s.exercises.choice;
    const GridSetup setup = currentSetup(s);
    const int dx = key == SDLK_RIGHT ? 1 : key == SDLK_LEFT ? -1 : 0;
    const int dy = key == SDLK_DOWN ? 1 : key == SDLK_UP ? -1 : 0;
    if (dx == 0 && dy == 0) {
        return false;
    }
    choice.x = std::clamp(choice.x + dx, 0, setup.width - 1);
    choice.y = std::clamp(choice.y + dy, 0, setup.height - 1);
    return true;
}

void startPrediction(ExplorerState& s, std::int32_t count) {
    QuizSession& quiz = s.exercises.quiz;
    quiz = startQuizSession(s.trace, static_cast<std::size_t>(count));
    s.exercises.quizResult.clear();
    if (!quiz.on) {
        s.message = "This search closes no cell to ask about";
        return;
    }
    Lesson lesson = currentExplorerLesson(s);
    lesson.step.reset();
    lesson.exercise = LessonExercise{QuizKind::NextPop, count};
    std::string error;
    if (!encodeLesson(lesson, s.exercises.quizLink, error)) {
        s.exercises.quizLink.clear();
    }
    s.exercises.choice = CellPosition{currentSetup(s).startX, currentSetup(s).startY};
    // The frame on the next pop would give the answer away.
    s.nextPopShown = false;
    askCurrentQuestion(s);
    s.message = "Which cell is closed next? Click it, or arrows and Enter; q ends";
}

}  // namespace

void startLessonExercise(ExplorerState& s, QuizKind kind, std::int32_t count) {
    if (!s.hasTrace || s.comparing) {
        s.message = "The lesson's exercise asks about one search, and none is shown";
        return;
    }
    if (kind != QuizKind::NextPop) {
        s.message = std::string("The window asks next-pop questions; mark ") + quizKindName(kind) +
                    " answers with search_explorer --quiz " + quizKindName(kind);
        return;
    }
    startPrediction(s, count);
}

void toggleQuizMode(ExplorerState& s) {
    QuizSession& quiz = s.exercises.quiz;
    if (quiz.on) {
        quiz.on = false;
        s.message = "Prediction off: " + quizSessionScore(quiz);
        return;
    }
    if (!s.hasTrace || s.comparing) {
        s.message = "Prediction asks about one search: run one first (Enter)";
        return;
    }
    startPrediction(s, 0);
}

void cycleHeatMap(ExplorerState& s) {
    s.exercises.heatMap = nextHeatMap(s.exercises.heatMap);
    s.redraw = true;
}

void toggleHeuristicCells(ExplorerState& s) {
    s.exercises.checkShown = !s.exercises.checkShown;
    if (s.exercises.checkShown) {
        if (!currentSetup(s).hasGoal()) {
            s.message = "The heuristic check measures costs to the goal: place one (g)";
        } else {
            const HeuristicCheck& check = currentCheck(s);
            s.message = std::to_string(check.inadmissible.size()) +
                        " cells where W x h exceeds the true cost, " +
                        std::to_string(check.inconsistent.size()) +
                        " moves where it drops too fast";
            if (!check.inadmissible.empty()) {
                s.message += "; worst " + std::to_string(check.worstOverestimate).substr(0, 6) +
                             " over at " + cellText(check.worstCell);
            }
        }
    }
    s.redraw = true;
}

bool takeQuizEvent(ExplorerState& s, const SDL_Event& event) {
    if (!s.exercises.quiz.on || !quizStillFits(s)) {
        return false;
    }
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        event.button.button == SDL_BUTTON_LEFT) {
        std::int32_t x = -1;
        std::int32_t y = -1;
        if (!pointerCell(s, x, y)) {
            return false;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            s.exercises.choice = CellPosition{x, y};
            answerWith(s, CellPosition{x, y});
        }
        return true;
    }
    if (event.type != SDL_KEYDOWN || (event.key.keysym.mod & KMOD_SHIFT) != 0) {
        return false;
    }
    const SDLKey key = event.key.keysym.sym;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        answerWith(s, s.exercises.choice);
        return true;
    }
    if (moveChoice(s, key)) {
        s.redraw = true;
        return true;
    }
    return isSteppingKey(key);
}

void drawExerciseOverlays(Screen& screen, ExplorerState& s) {
    WindowExercises& e = s.exercises;
    const GridSetup setup = currentSetup(s);
    if (e.heatMap != HeatMapKind::Off) {
        const StepState* state = nullptr;
        if (s.hasTrace && !s.comparing && s.shownStep == s.step) {
            state = &s.shownState;
        } else if (s.hasTrace && !s.comparing) {
            // The demos' own picture keeps no state of its own: worked out for the step.
            e.state = stateAtStep(s.trace, s.step);
            state = &e.state;
        }
        const HeuristicCheck* check =
            e.heatMap == HeatMapKind::TrueCost && setup.hasGoal() ? &currentCheck(s) : nullptr;
        const std::vector<double> values =
            heatMapValues(e.heatMap, setup, s.settings, state, check);
        drawHeatMap(screen, s.view, setup, values);
        if (s.view.zoom().cells == 1 && s.view.zoom().pixels >= kCellFigurePixels) {
            drawCellFigures(screen.surface, s.view, setup,
                            heatMapValues(HeatMapKind::G, setup, s.settings, state, nullptr),
                            heatMapValues(HeatMapKind::H, setup, s.settings, state, nullptr),
                            heatMapValues(HeatMapKind::Key, setup, s.settings, state, nullptr));
        }
        drawHeatLegend(screen, screen.fonts[kPanelFontSlot], heatMapTitle(e.heatMap), values,
                       s.view.areaWidth(), s.view.areaHeight());
    }
    if (e.checkShown && setup.hasGoal()) {
        std::vector<CellPosition> cells;
        for (const Overestimate& over : currentCheck(s).inadmissible) {
            cells.push_back(over.cell);
        }
        drawMarkedCells(screen, s.view, cells, kOverestimated);
    }
    if (e.quiz.on) {
        drawMarkedCells(screen, s.view, {e.choice}, kChoosingFrame);
    }
}

}  // namespace explorer
