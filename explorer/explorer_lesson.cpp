// The explorer's state to and from a lesson.
#include "explorer_lesson.h"

#include "app_state.h"
#include "explorer_app.h"
#include "explorer_background_search.h"
#include "window_exercises.h"

namespace explorer {

namespace {

// Carries the window's state into a lesson and back. Going out, the state is copied into the
// lesson's fields, and what is not shown is left unset. Coming in, openExplorerLesson checks the
// whole lesson first and only then writes to the state, so a refused lesson leaves the window as
// it was. The brush is the one part held outside ExplorerState, in the shared appState, and both
// directions use it there.
bool paceIndexOf(std::int32_t paceMs, int& index) {
    for (int i = 0; i < kPaceCount; ++i) {
        if (kPaces[i] == paceMs) {
            index = i;
            return true;
        }
    }
    return false;
}

// Words the list for the error message: a comma goes before each middle pace and "or" before the
// last, so three paces 500, 100 and 20 read "500, 100 or 20".
std::string offeredPaces() {
    std::string text;
    for (int i = 0; i < kPaceCount; ++i) {
        text += (i == 0 ? "" : i == kPaceCount - 1 ? " or " : ", ") + std::to_string(kPaces[i]);
    }
    return text;
}

// The lesson's grid shown in place of the one there, the view kept where the size is the same;
// what the file holds stays as it was, so the grid reads as not saved.
void installLessonGrid(ExplorerState& s, const GridSetup& setup) {
    // Both copies must be taken before installSetup runs on the state, since they are put back
    // afterwards.
    const GridSetup saved = s.savedSetup;
    const GridView view = s.view;
    const bool sameSize =
        setup.width == view.columns() && setup.height == view.rows();
    installSetup(s, setup);
    s.savedSetup = saved;
    if (sameSize) {
        s.view = view;
    }
}

}  // namespace

Lesson explorerLesson(const GridSetup& setup, float brush, const SearchSettings& settings,
                      int paceIndex, std::optional<std::int32_t> step) {
    Lesson lesson;
    lesson.setup = setup;
    lesson.brush = brush;
    lesson.settings = settings;
    // A lesson without a pace opens at kDefaultPaceIndex, so leaving it out here loses nothing.
    // paceIndex must be a valid index of kPaces.
    if (paceIndex != kDefaultPaceIndex) {
        lesson.paceMs = kPaces[paceIndex];
    }
    lesson.step = step;
    return lesson;
}

Lesson currentExplorerLesson(const ExplorerState& s) {
    Lesson lesson = explorerLesson(currentSetup(s), appState.brush, s.settings, s.paceIndex,
                                   s.hasTrace ? std::optional<std::int32_t>(s.step) : std::nullopt);
    lesson.cheapestShown = s.cheapestShown;
    lesson.nextPopShown = s.nextPopShown;
    if (s.comparing) {
        lesson.sideBySide = s.sideBySide;
    }
    return lesson;
}

// How many steps the lesson's search, or its searches side by side, can be shown at.
std::int32_t lessonSteps(const Lesson& lesson, const SearchSettings& settings) {
    // Builds the traces afresh from the lesson alone and leaves the window's state out of it, so
    // the step can be checked before anything changes. The cost is a full search for each one
    // compared.
    if (!lesson.sideBySide) {
        return static_cast<std::int32_t>(buildTrace(lesson.setup, settings).steps.size());
    }
    std::vector<Trace> traces;
    for (const SearchSettings& search : lesson.sideBySide->searches) {
        traces.push_back(buildTrace(lesson.setup, search));
    }
    return sharedStepCount(traces, lesson.sideBySide->by);
}

bool openExplorerLesson(ExplorerState& s, const Lesson& lesson, std::string& error) {
    int paceIndex = kDefaultPaceIndex;
    if (lesson.paceMs && !paceIndexOf(*lesson.paceMs, paceIndex)) {
        error = "the pace " + std::to_string(*lesson.paceMs) + " ms is not one the explorer " +
                "offers (" + offeredPaces() + " ms)";
        return false;
    }
    // A lesson that carries no settings is searched under those the window has now.
    const SearchSettings settings = lesson.settings.value_or(s.settings);
    if (lesson.exercise && lesson.sideBySide) {
        error = "its exercise asks about one search, but it shows searches side by side";
        return false;
    }
    if (lesson.step || lesson.sideBySide || lesson.exercise) {
        if (!lesson.setup.hasStart() || !lesson.setup.hasGoal()) {
            error = "it shows a search but has no start and goal";
            return false;
        }
        const std::int32_t steps = lessonSteps(lesson, settings);
        // A step equal to the count is allowed, because step 0 is the start with nothing applied:
        // a search of 40 records can be shown at 0 to 40.
        if (lesson.step && *lesson.step > steps) {
            error = "its step " + std::to_string(*lesson.step) + " is past the end of the " +
                    (lesson.sideBySide
                         ? "searches, which have " + std::to_string(steps) + " shared steps"
                         : "search, which has " + std::to_string(steps) + " records");
            return false;
        }
    }
    // Every refusal lies above this line. A new check belongs there too, or a failed lesson would
    // leave the window half changed.
    installLessonGrid(s, lesson.setup);
    appState.brush = lesson.brush;
    s.paceIndex = paceIndex;
    s.settings = settings;
    s.cheapestShown = lesson.cheapestShown;
    s.nextPopShown = lesson.nextPopShown;
    s.playing = false;
    s.message.clear();
    s.redraw = true;
    if (lesson.sideBySide) {
        s.sideBySide = *lesson.sideBySide;
        startComparing(s);
    } else if (lesson.step || lesson.exercise) {
        runSearch(s, settings.choice);
        // The lesson's step and exercise are of this search: a large grid's is waited for.
        waitForSearchBeside(s);
    } else {
        dropTrace(s);
    }
    // Comes after the search has been started and waited for, since the step is a place in its
    // records.
    if (lesson.step) {
        goToStep(s, *lesson.step);
    }
    if (lesson.exercise) {
        startLessonExercise(s, lesson.exercise->kind, lesson.exercise->count);
    }
    return true;
}

}  // namespace explorer
