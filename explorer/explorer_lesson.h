// The explorer's lesson: what its window shows, as a link carries it, and a link's lesson
// opened in the window.
#pragma once

#include "lesson_link.h"

#include <optional>
#include <string>

namespace explorer {

struct ExplorerState;

// The lesson of a window showing setup with this brush, key and rules and pace, at step (none
// when no search is shown). The default pace is left out of the link.
Lesson explorerLesson(const GridSetup& setup, float brush, const SearchSettings& settings,
                      int paceIndex, std::optional<std::int32_t> step);

// What the window shows now.
Lesson currentExplorerLesson(const ExplorerState& s);

// Puts the lesson in the window: the grid, the brush, the key, the rules and the pace, and the
// search run and shown at its step with the cheapest path and the next pop as the lesson
// draws them. A lesson the window cannot show (a pace it does not offer, a step
// without a start and a goal or past the end of the search) changes nothing and says why.
bool openExplorerLesson(ExplorerState& s, const Lesson& lesson, std::string& error);

}  // namespace explorer
