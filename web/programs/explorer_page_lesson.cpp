// The explorer's lesson, as its window shows it.
#include "explorer_app.h"
#include "explorer_lesson.h"
#include "program_lesson.h"

namespace web {

// Before the window runs there is no state: an empty lesson, and nothing opened.
explorer::Lesson programLesson() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr ? explorer::currentExplorerLesson(*state) : explorer::Lesson{};
}

bool openProgramLesson(const explorer::Lesson& lesson, std::string& error) {
    explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr) {
        error = "the explorer has not started yet";
        return false;
    }
    return explorer::openExplorerLesson(*state, lesson, error);
}

}  // namespace web
