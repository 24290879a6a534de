// What a program's page reads and writes as its link's lesson. lesson_calls.cpp gives the page
// the calls; each program's own unit says what its lesson is.
#pragma once

#include "lesson_link.h"

#include <string>

namespace web {

// The lesson the program shows now.
explorer::Lesson programLesson();

// Its link's fragment, or false with why it has none, as encodeLesson gives them.
bool programLessonLink(std::string& text);

// Puts a link's lesson into the program, or changes nothing and says why it cannot.
bool openProgramLesson(const explorer::Lesson& lesson, std::string& error);

}  // namespace web
