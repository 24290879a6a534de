// A lesson in the fragment of a page's address: the grid, start and goal, the brush, and the
// explorer's choices, as a short text that a link can carry and a page or the desktop explorer
// can read back exactly.
//
//   lesson=1&grid=a40J3a597&start=2,3&goal=30,17&brush=4&key=weighted&diagonals=never
//     &heuristic=octile&weight=2.5&pace=20&step=57&cheapest=1&nextpop=1
//     &compare=astar,distance:never,weighted:octile:3&by=closed&quiz=next-pop:10
//
// "lesson" is the version and comes first. "size=64x40" gives a grid's columns and rows when
// they are not the demos' 32 x 20 (so a link of the demos' grid reads as it always did). The
// grid is its cells row by row, in runs: a letter for the cell, then how many in a row when
// more than one. a ... j is ground of weight 1 to 10, A ... J a wall holding the weight 1 to 10
// it was painted with (the demos' walls hold 10). A run never takes more characters than it has
// cells, so the demos' grid is at most 640 long; a larger grid's lesson is carried while it
// fits the limit.
// The other parts may be left out: no start or goal placed, brush 1, and, for the explorer,
// the demos' rules and distance, its own defaults and no search shown. "quiz" is an exercise
// the window starts, its kind and how many questions (all of them without ":N").
#pragma once

#include "grid_setup.h"
#include "quiz.h"
#include "search_settings.h"
#include "side_by_side.h"

#include <cstdint>
#include <optional>
#include <string>

namespace explorer {

constexpr int kLessonVersion = 1;
// The longest lesson a link carries: longer ones are neither written nor read. A lesson of the
// demos' grid takes well under 1,000.
constexpr std::size_t kLessonLinkLimit = 8000;
constexpr std::int32_t kMostExerciseQuestions = 10000;

struct LessonExercise {
    QuizKind kind = QuizKind::NextPop;
    std::int32_t count = 0;  // 0: every question the search has
    bool operator==(const LessonExercise& other) const {
        return kind == other.kind && count == other.count;
    }
};

// "next-pop:10", "switch"; false with the reason for an unknown kind or a count that is not
// 1 to kMostExerciseQuestions.
bool parseLessonExercise(const std::string& text, LessonExercise& exercise, std::string& error);
std::string lessonExerciseText(const LessonExercise& exercise);

struct Lesson {
    GridSetup setup;
    float brush = 1.0f;
    // The explorer's: its key and rules, the pace of playback in ms a record, the step shown,
    // and whether the cheapest path and the next pop are drawn.
    std::optional<SearchSettings> settings;
    std::optional<std::int32_t> paceMs;
    std::optional<std::int32_t> step;
    bool cheapestShown = false;
    bool nextPopShown = false;
    // Searches side by side, whose shared step step then is.
    std::optional<SideBySide> sideBySide;
    std::optional<LessonExercise> exercise;

    bool operator==(const Lesson& other) const {
        return setup == other.setup && brush == other.brush && settings == other.settings &&
               paceMs == other.paceMs && step == other.step &&
               cheapestShown == other.cheapestShown && nextPopShown == other.nextPopShown &&
               sideBySide == other.sideBySide && exercise == other.exercise;
    }
};

enum class LessonWriting {
    Written,
    Refused,  // it holds what a link cannot carry
    TooLong,  // its text would pass kLessonLinkLimit
};

// The fragment (without '#'), or the reason in one line when the lesson holds what a link
// cannot (a weight that is not a whole number from 1 to 10, a brush outside them, a marker off
// the grid) or its text would be longer than kLessonLinkLimit.
LessonWriting writeLesson(const Lesson& lesson, std::string& fragment, std::string& error);
// The same, written or not.
bool encodeLesson(const Lesson& lesson, std::string& fragment, std::string& error);

// Reads a fragment (with or without its '#'). A damaged or foreign one leaves lesson untouched
// and says in one line what is wrong with it.
bool decodeLesson(const std::string& fragment, Lesson& lesson, std::string& error);

}  // namespace explorer
