// What the window's lesson is made of, held without copying a large grid, so that a page that
// keeps the lesson in its address after every pass encodes it again only when it changed.
#pragma once

#include "grid_setup.h"
#include "search_settings.h"
#include "side_by_side.h"

#include <cstdint>
#include <optional>
#include <string>

namespace explorer {

struct ExplorerState;

// A large grid is known by its revision, which every change of it raises; the demos' grid,
// small and edited by the demos' own code, by its cells.
struct LessonSource {
    bool largeGrid = false;
    std::uint64_t largeGridRevision = 0;
    GridSetup demoSetup;
    float brush = 0.0f;
    SearchSettings settings;
    int paceIndex = 0;
    bool hasTrace = false;
    std::int32_t step = 0;
    bool cheapestShown = false;
    bool nextPopShown = false;
    bool comparing = false;
    SideBySide sideBySide;

    bool operator==(const LessonSource& other) const;
};

LessonSource lessonSourceOf(const ExplorerState& s);

// The large grid was painted, given a marker or replaced.
void noteLargeGridChanged(ExplorerState& s);

// The link of the window's lesson, encoded again only when its source changed since the last.
class LessonLinkCache {
public:
    // The fragment, or why there is none (false), exactly as encodeLesson gives them.
    bool link(const ExplorerState& s, std::string& text);
    // How many times the lesson was made and encoded.
    std::uint64_t encodings() const { return encodings_; }

private:
    std::optional<LessonSource> source_;
    bool written_ = false;
    std::string text_;
    std::uint64_t encodings_ = 0;
};

}  // namespace explorer
