// The explorer's lesson, as its window shows it.
#include "explorer_lesson.h"
#include "program_lesson.h"

namespace web {

explorer::Lesson programLesson() {
    return explorer::currentExplorerLesson();
}

bool openProgramLesson(const explorer::Lesson& lesson, std::string& error) {
    return explorer::openExplorerLesson(lesson, error);
}

}  // namespace web
