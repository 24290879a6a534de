// The explorer's lesson, as its window shows it.
#include "explorer_app.h"
#include "explorer_lesson.h"
#include "lesson_source.h"
#include "program_lesson.h"

namespace web {

// Before the window runs there is no state: an empty lesson, and nothing opened.
explorer::Lesson programLesson() {
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    return state != nullptr ? explorer::currentExplorerLesson(*state) : explorer::Lesson{};
}

// Asked after every pass to keep the address current: the lesson is made again, a large grid
// copied with it, only when what it holds changed.
bool programLessonLink(std::string& text) {
    static explorer::LessonLinkCache cache;
    const explorer::ExplorerState* state = explorer::attachedWindowState();
    if (state == nullptr) {
        std::string error;
        if (!explorer::encodeLesson(explorer::Lesson{}, text, error)) {
            text = error;
            return false;
        }
        return true;
    }
    return cache.link(*state, text);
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
