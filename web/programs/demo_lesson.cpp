// A demo's lesson is its grid, start, goal and brush: put into the demo's own state once it
// has started, so the desktop program is the same with or without a link.
#include "program_lesson.h"

#include "app_state.h"

namespace web {

explorer::Lesson programLesson() {
    explorer::Lesson lesson;
    lesson.setup = explorer::captureDemoSetup();
    lesson.brush = appState.brush;
    return lesson;
}

bool programLessonLink(std::string& text) {
    std::string error;
    if (!explorer::encodeLesson(programLesson(), text, error)) {
        text = error;
        return false;
    }
    return true;
}

// The explorer's parts of a lesson (key, pace, step) have nothing to go to in a demo.
// The demos' grid has one size: a lesson of another, made in the explorer, is refused.
bool openProgramLesson(const explorer::Lesson& lesson, std::string& error) {
    if (!lesson.setup.isDemoSize()) {
        error = "its grid is " + std::to_string(lesson.setup.width) + " x " +
                std::to_string(lesson.setup.height) + " cells, and this program's is " +
                std::to_string(kGridWidth) + " x " + std::to_string(kGridHeight) +
                " (open it in the explorer's page)";
        return false;
    }
    explorer::installDemoSetup(lesson.setup);
    appState.brush = lesson.brush;
    return true;
}

}  // namespace web
