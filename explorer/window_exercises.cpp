// The exercises in the window: each kind's questions asked at their records, the answers
// marked with their reasons in the panel's message, and the overlays drawn over the grid.
#include "window_exercises.h"

#include "cell_figures.h"
#include "explorer_app.h"
#include "explorer_lesson.h"
#include "heat_map_view.h"
#include "panel_view.h"
#include "pointer.h"
#include "screen.h"
#include "search_choice.h"

#include <algorithm>
#include <cstdio>

namespace explorer {

namespace {

// Runs question exercises over the trace of one search and draws overlays on the grid. Starting an
// exercise builds a session from the trace; the view then moves to the question's step, keys or
// clicks become an answer, and the session marks it and tells whether another question follows. A
// session holds only for the trace it was made from, so its fit is checked before an event is
// taken or an answer hidden. The heuristic check is kept with the grid and settings it was made
// for, and serves both the toggle's message and the drawing.
constexpr Colour kChoosingFrame{200, 0, 200, 0};
constexpr Colour kOverestimated{220, 0, 60, 0};

// Not a plain test: a session that no longer matches the trace is switched off here and the
// message replaced. One that is already off leaves the message alone.
bool quizStillFits(ExplorerState& s) {
    QuizSession& quiz = s.exercises.quiz;
    if (quiz.on && (!s.hasTrace || s.comparing || !quizSessionFits(quiz, s.trace))) {
        quiz.on = false;
        s.message = "Prediction ended: the search changed";
    }
    return quiz.on;
}

// Indices count from 0 and the shown numbers from 1, so index 0 reads "record 1". Record n is then
// the last one applied at step n.
std::string recordName(std::int32_t index) {
    return "record " + std::to_string(index + 1);
}

// The session must be on and fit the trace, because the index is not checked here. The callers use
// it for g-after and switch questions.
const TraceRecord& askedTraceRecord(const ExplorerState& s) {
    return s.trace.steps[static_cast<std::size_t>(askedRecord(s.exercises.quiz))].record;
}

CellPosition cellOf(const TraceRecord& record) {
    return CellPosition{static_cast<std::int32_t>(record.x), static_cast<std::int32_t>(record.y)};
}

CellPosition parentOf(const TraceRecord& record) {
    return CellPosition{static_cast<std::int32_t>(record.parentX),
                        static_cast<std::int32_t>(record.parentY)};
}

// The question asked now, as the message says it after a verdict.
std::string questionText(const ExplorerState& s) {
    // Each text begins with a lower-case letter, as it follows a semicolon after a verdict;
    // startExercise raises that letter when the question opens the message.
    const QuizSession& quiz = s.exercises.quiz;
    switch (quiz.kind) {
        case QuizKind::GAfter: {
            const TraceRecord& record = askedTraceRecord(s);
            return "what g does " + cellText(cellOf(record)) + " have after " +
                   recordName(askedRecord(quiz)) + ", which links it to " +
                   cellText(parentOf(record)) + "? Type it and press Enter";
        }
        case QuizKind::Switch: {
            const TraceRecord& record = askedTraceRecord(s);
            return "does " + recordName(askedRecord(quiz)) + ", which links " +
                   cellText(cellOf(record)) + " to " + cellText(parentOf(record)) +
                   ", switch a parent? y or n";
        }
        case QuizKind::WrongTurn:
            return "at which record does the path go wrong? Step to it and press Enter";
        default:
            return "which cell is closed next?";
    }
}

// The verdict on a right answer of the record kinds.
std::string rightText(const QuizSession& quiz, const TextMark& mark) {
    switch (quiz.kind) {
        case QuizKind::GAfter:
            return "Right: g " + mark.expected;
        case QuizKind::Switch:
            // A right "no" means that the record links a cell which had no parent before, so the
            // text says that instead of a bare no.
            return mark.expected == "yes" ? "Right: it switches a parent"
                                          : "Right: it gives the cell its first parent";
        default:
            return "Right: record " + mark.expected + " is where the path goes wrong";
    }
}

// Puts the window at the session's current question, both for the first one and after each verdict
// that leaves another to ask.
void askCurrentQuestion(ExplorerState& s) {
    const QuizSession& quiz = s.exercises.quiz;
    s.playing = false;
    // Without this, the digits of the last answer would begin the next one.
    s.exercises.typed.clear();
    // The record kinds stand before their record (and its open); wrong-turn starts at the
    // path's end.
    goToStep(s, quiz.kind == QuizKind::WrongTurn ? static_cast<std::int32_t>(s.trace.steps.size())
                                                 : askedStep(quiz, s.trace));
}

// Called once the session has marked the answer and moved on, so quiz.on now tells whether a
// question is left.
void afterVerdict(ExplorerState& s, const std::string& verdict) {
    QuizSession& quiz = s.exercises.quiz;
    if (quiz.on) {
        askCurrentQuestion(s);
        s.message = verdict + ". " + quizSessionScore(quiz) + "; " + questionText(s);
    } else {
        // Nothing is left to hide, so the whole search is shown: a step equal to the number of
        // records has them all applied.
        goToStep(s, static_cast<std::int32_t>(s.trace.steps.size()));
        const std::string result = quizResultText(quiz, s.exercises.quizLink);
        s.exercises.quizResult = result;
        s.message = verdict + ". Done: " + quizSessionScore(quiz) + ". To copy: " + result;
        // The window has no clipboard: the result to copy goes where the program was started.
        std::printf("%s\n", result.c_str());
        // Output to a pipe or a file is buffered in blocks; without the flush the result could
        // stay unseen until the program ends.
        std::fflush(stdout);
    }
    s.redraw = true;
}

void answerWith(ExplorerState& s, CellPosition answer) {
    const QuizMark mark = answerQuizSession(s.exercises.quiz, s.trace, answer);
    afterVerdict(s, mark.right ? "Right: " + cellText(answer) + " is closed next"
                               : "Wrong: " + mark.reason);
}

// The answer may be a reference to exercises.typed itself, which afterVerdict clears when it asks
// the next question. It must therefore be read before that call, as it is here.
void answerWith(ExplorerState& s, const std::string& answer) {
    const TextMark mark = answerQuizSession(s.exercises.quiz, s.trace, answer);
    afterVerdict(s, mark.right ? rightText(s.exercises.quiz, mark) : "Wrong: " + mark.reason);
}

// Makes the check again only when the grid or the settings differ from those it was made for, so
// redraws can call this freely. The reference points into the state, and a later remake changes
// what it shows.
const HeuristicCheck& currentCheck(ExplorerState& s) {
    WindowExercises& e = s.exercises;
    const GridSetup setup = currentSetup(s);
    if (!e.checkMade || e.checkedSetup != setup || e.checkedSettings != s.settings) {
        e.checkedSetup = setup;
        e.checkedSettings = s.settings;
        // With no goal there are no costs to measure against, so a default check is stored and
        // counts as made.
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

// The question handlers report these keys as taken without acting on them, which holds the view at
// the question's step; moving on would show the answer.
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

// Returns false only for a key that is not an arrow. At the grid's edge the key is still taken
// though the frame stays put.
bool moveChoice(ExplorerState& s, SDLKey key) {
    CellPosition& choice = s.exercises.choice;
    const GridSetup setup = currentSetup(s);
    const int dx = key == SDLK_RIGHT ? 1 : key == SDLK_LEFT ? -1 : 0;
    const int dy = key == SDLK_DOWN ? 1 : key == SDLK_UP ? -1 : 0;
    if (dx == 0 && dy == 0) {
        return false;
    }
    // In a grid 10 wide, Right from x 9 gives 10, which is held to 9. The clamp needs a grid of at
    // least one cell each way.
    choice.x = std::clamp(choice.x + dx, 0, setup.width - 1);
    choice.y = std::clamp(choice.y + dy, 0, setup.height - 1);
    return true;
}

// Why a kind has nothing to ask of the search shown.
std::string nothingToAsk(const ExplorerState& s, QuizKind kind) {
    switch (kind) {
        case QuizKind::NextPop:
            return "This search closes no cell to ask about";
        case QuizKind::WrongTurn:
            // Tested first, since the reason given below is only true of a search that has a path.
            if (!s.trace.summary.reached) {
                return "This search does not reach the goal, so its path cannot go wrong";
            }
            return std::string("This search (") + searchKind(s.trace.settings.choice).name +
                   ") finds a cheapest path, so no record goes wrong; ask it of a greedy key";
        default:
            return "This search sets no parent to ask about";
    }
}

// The next-pop kind needs nothing here, because startExercise writes its whole message itself.
const char* firstPrompt(QuizKind kind) {
    switch (kind) {
        case QuizKind::GAfter:
            return " (digits and a point); q ends";
        case QuizKind::Switch:
            return "; q ends";
        case QuizKind::WrongTurn:
            return " (arrows, Page Up/Down, Home, End); q ends";
        default:
            return "";
    }
}

// Replaces any session with a new one. If the trace offers no question of the kind, the session
// comes back off and the message says why; otherwise the link for the result is made before the
// first question is asked.
void startExercise(ExplorerState& s, QuizKind kind, std::int32_t count) {
    QuizSession& quiz = s.exercises.quiz;
    quiz = startQuizSession(s.trace, kind, static_cast<std::size_t>(count));
    // Cleared before the test below, so a start that fails leaves no old result behind either.
    s.exercises.quizResult.clear();
    if (!quiz.on) {
        s.message = nothingToAsk(s, kind);
        return;
    }
    Lesson lesson = currentExplorerLesson(s);
    // The lesson in the link carries the exercise in place of the step shown now.
    lesson.step.reset();
    lesson.exercise = LessonExercise{kind, count};
    std::string error;
    if (!encodeLesson(lesson, s.exercises.quizLink, error)) {
        // A lesson that cannot be encoded does not stop the exercise; it only goes on without a
        // link.
        s.exercises.quizLink.clear();
    }
    s.exercises.choice = CellPosition{currentSetup(s).startX, currentSetup(s).startY};
    // The frame on the next pop would give the answer away.
    s.nextPopShown = false;
    askCurrentQuestion(s);
    if (kind == QuizKind::NextPop) {
        s.message = "Which cell is closed next? Click it, or arrows and Enter; q ends";
        return;
    }
    std::string question = questionText(s);
    // Raises an ASCII letter: 'w' is 119, less 97 plus 65 gives 87, 'W'. This holds only while
    // each question text begins with a lower-case letter.
    question[0] = static_cast<char>(question[0] - 'a' + 'A');
    s.message = question + firstPrompt(kind);
}

// The keys of each kind while its question is asked; true for a key taken.
bool takeNextPopKey(ExplorerState& s, SDLKey key) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        answerWith(s, s.exercises.choice);
        return true;
    }
    if (moveChoice(s, key)) {
        s.redraw = true;
        return true;
    }
    // Keys that are neither an answer nor a step return false and keep their usual action, q among
    // them.
    return isSteppingKey(key);
}

bool isArrow(SDLKey key) {
    return key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
}

// Counts characters, the point included.
constexpr std::size_t kLongestTypedG = 16;

bool takeGAfterKey(ExplorerState& s, const SDL_keysym& keysym) {
    std::string& typed = s.exercises.typed;
    // Codes from 128 up become a null character, which matches nothing below. A bare cast would
    // cut 0x0130 down to 0x30 and read it as the digit 0. SDL fills in this field only while its
    // Unicode translation is enabled.
    const char c = keysym.unicode < 128 ? static_cast<char>(keysym.unicode) : '\0';
    if ((c >= '0' && c <= '9') || c == '.') {
        // A second point or a seventeenth character is dropped, yet the key still counts as taken:
        // after "1.4" another point leaves "1.4".
        if (typed.size() < kLongestTypedG && (c != '.' || typed.find('.') == std::string::npos)) {
            typed += c;
        }
        s.redraw = true;
        return true;
    }
    if (keysym.sym == SDLK_BACKSPACE) {
        if (!typed.empty()) {
            typed.pop_back();
        }
        s.redraw = true;
        return true;
    }
    if (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) {
        // An empty entry or a lone point has no digit; stopping it here keeps Enter from using up
        // the question.
        if (typed.find_first_of("0123456789") == std::string::npos) {
            s.message = "Type the g first (digits and a point), then Enter";
            s.redraw = true;
        } else {
            answerWith(s, typed);
        }
        return true;
    }
    // Arrows have no part in this answer, but are taken so that they do nothing else while the
    // question stands.
    return isSteppingKey(keysym.sym) || isArrow(keysym.sym);
}

bool takeSwitchKey(ExplorerState& s, SDLKey key) {
    if (key == SDLK_y || key == SDLK_n) {
        answerWith(s, std::string(key == SDLK_y ? "yes" : "no"));
        return true;
    }
    // Enter gives no answer here, so it brings a reminder and the question stays open.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        s.message = "Answer with y (it switches a parent) or n (it does not)";
        s.redraw = true;
        return true;
    }
    return isSteppingKey(key) || isArrow(key);
}

bool takeWrongTurnKey(ExplorerState& s, SDLKey key) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (s.step == 0) {
            s.message = "No record is applied at the start: step to the record, then Enter";
            s.redraw = true;
        } else {
            // Step k has the first k records applied, so the step number is also the shown number
            // of the last one: at step 12 the answer is "12", the record at index 11.
            answerWith(s, std::to_string(s.step));
        }
        return true;
    }
    // c goes to the very record asked about.
    return key == SDLK_c;
}

}  // namespace

// A refusal returns before the session is touched, so whatever it held stays.
void startLessonExercise(ExplorerState& s, QuizKind kind, std::int32_t count) {
    if (!s.hasTrace || s.comparing) {
        s.message = "The lesson's exercise asks about one search, and none is shown";
        return;
    }
    startExercise(s, kind, count);
}

void hideExerciseAnswers(const ExplorerState& s, PanelInput& input) {
    const QuizSession& quiz = s.exercises.quiz;
    // The fit is tested directly because the state is const here; quizStillFits would end the
    // session.
    if (!quiz.on || !s.hasTrace || !quizSessionFits(quiz, s.trace)) {
        return;
    }
    // Just one of the two flags is set: a wrong-turn question lets the reader step freely and
    // hides only where the path fails, while the other kinds hide what comes next.
    input.wrongTurnHidden = quiz.kind == QuizKind::WrongTurn;
    input.answerHidden = !input.wrongTurnHidden;
    const std::int32_t record = askedRecord(quiz);
    if (quiz.kind == QuizKind::GAfter) {
        const std::string& typed = s.exercises.typed;
        // This line is also the input field: it shows the digits as they are typed.
        input.hiddenNext = "Next: the g of " + cellText(cellOf(askedTraceRecord(s))) +
                           " after " + recordName(record) + "? " +
                           (typed.empty() ? "Type it" : "You typed " + typed);
    } else if (quiz.kind == QuizKind::Switch) {
        input.hiddenNext = "Next: does " + recordName(record) + " switch the parent of " +
                           cellText(cellOf(askedTraceRecord(s))) + "? y or n";
    }
}

bool wrongTurnAsked(const ExplorerState& s) {
    return s.exercises.quiz.on && s.exercises.quiz.kind == QuizKind::WrongTurn;
}

// Ends a running exercise of whatever kind, but always starts next-pop.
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
    startExercise(s, QuizKind::NextPop, 0);
}

void nextExerciseKind(ExplorerState& s) {
    constexpr QuizKind kOrder[] = {QuizKind::NextPop, QuizKind::GAfter, QuizKind::Switch,
                                   QuizKind::WrongTurn};
    // Read before startExercise replaces the session. The kind outlives the end of an exercise,
    // which is how the cycle knows its place.
    const QuizKind last = s.exercises.quiz.kind;
    QuizKind kind = kOrder[0];
    for (std::size_t i = 0; i < 4; ++i) {
        if (kOrder[i] == last) {
            // From wrong-turn, at index 3, (3 + 1) % 4 gives 0 and the cycle comes round to
            // next-pop.
            kind = kOrder[(i + 1) % 4];
        }
    }
    // The running exercise ends even if the new one is then refused.
    s.exercises.quiz.on = false;
    if (!s.hasTrace || s.comparing) {
        s.message = "An exercise asks about one search: run one first (Enter)";
        return;
    }
    startExercise(s, kind, 0);
    if (!s.exercises.quiz.on) {
        // The session keeps its kind, so the next e goes on from it.
        s.message = std::string(quizKindName(kind)) + ": " + s.message + " (e: the next kind)";
    }
}

void cycleHeatMap(ExplorerState& s) {
    s.exercises.heatMap = nextHeatMap(s.exercises.heatMap);
    s.redraw = true;
}

void toggleHeuristicCells(ExplorerState& s) {
    // The switch flips even without a goal. Drawing tests for the goal again, so the marks appear
    // once one is placed.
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
                // to_string writes six decimals and the cut keeps six characters without rounding:
                // 2.828427 becomes "2.8284".
                s.message += "; worst " + std::to_string(check.worstOverestimate).substr(0, 6) +
                             " over at " + cellText(check.worstCell);
            }
        }
    }
    s.redraw = true;
}

// False hands the event on to the window's usual handling. That goes for clicks off the grid, keys
// with Shift held and events other than left clicks and key presses.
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
        // The press answers and the release is only swallowed, so one click gives one answer and
        // neither half of it paints.
        if (event.type == SDL_MOUSEBUTTONDOWN && s.exercises.quiz.kind == QuizKind::NextPop) {
            s.exercises.choice = CellPosition{x, y};
            answerWith(s, CellPosition{x, y});
        }
        return true;
    }
    if (event.type != SDL_KEYDOWN || (event.key.keysym.mod & KMOD_SHIFT) != 0) {
        return false;
    }
    switch (s.exercises.quiz.kind) {
        case QuizKind::GAfter:
            return takeGAfterKey(s, event.key.keysym);
        case QuizKind::Switch:
            return takeSwitchKey(s, event.key.keysym.sym);
        case QuizKind::WrongTurn:
            return takeWrongTurnKey(s, event.key.keysym.sym);
        default:
            return takeNextPopKey(s, event.key.keysym.sym);
    }
}

// Draws from the bottom up: heat map, figures and legend, then the overestimated cells, and the
// choosing frame last so that nothing here covers it.
void drawExerciseOverlays(Screen& screen, ExplorerState& s) {
    WindowExercises& e = s.exercises;
    const GridSetup setup = currentSetup(s);
    if (e.heatMap != HeatMapKind::Off) {
        // Stays null when no single search is shown; the values are then asked for without search
        // marks.
        const StepState* state = nullptr;
        // The state already worked out is reused only if it belongs to the current step; otherwise
        // the map would lag behind the picture.
        if (s.hasTrace && !s.comparing && s.shownStep == s.step) {
            state = &s.shownState;
        } else if (s.hasTrace && !s.comparing) {
            // The demos' own picture keeps no state of its own: worked out for the step.
            e.state = stateAtStep(s.trace, s.step);
            state = &e.state;
        }
        // Only the true-cost map needs the check, so the other maps do not pay for making it.
        const HeuristicCheck* check =
            e.heatMap == HeatMapKind::TrueCost && setup.hasGoal() ? &currentCheck(s) : nullptr;
        const std::vector<double> values =
            heatMapValues(e.heatMap, setup, s.settings, state, check);
        drawHeatMap(screen, s.view, setup, values);
        // Figures need a square that stands for one cell and has the pixels to hold them. They
        // show g, h and key whichever map is chosen.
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
    if (e.quiz.on && e.quiz.kind == QuizKind::NextPop) {
        drawMarkedCells(screen, s.view, {e.choice}, kChoosingFrame);
    }
}

}  // namespace explorer
