// The calls the page makes for its link: the codec is the C++ one, so the page never reads or
// writes a lesson itself. Each call leaves its text (the fragment, or why not) for
// web_lessonText.
#include "program_lesson.h"

#include <emscripten.h>

namespace {

std::string lessonText;

}  // namespace

extern "C" {

// The fragment of what the program shows now; 0 with the reason when it cannot be linked.
EMSCRIPTEN_KEEPALIVE int web_copyLesson() {
    return web::programLessonLink(lessonText) ? 1 : 0;
}

// Opens the lesson of a fragment; 0 with the reason when it is damaged or cannot be shown, and
// then the program is as it was.
EMSCRIPTEN_KEEPALIVE int web_openLesson(const char* fragment) {
    explorer::Lesson lesson;
    lessonText.clear();
    return explorer::decodeLesson(fragment, lesson, lessonText) &&
                   web::openProgramLesson(lesson, lessonText)
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE const char* web_lessonText() {
    return lessonText.c_str();
}

}  // extern "C"
