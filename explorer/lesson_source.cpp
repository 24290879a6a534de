// The lesson's source compared field by field; a large grid by a revision drawn from one
// counter for the whole program, so that a grid replaced by another never shares its number.
#include "lesson_source.h"

#include "app_state.h"
#include "explorer_app.h"
#include "explorer_lesson.h"

namespace explorer {

namespace {

// Raised before it is handed out, so the first revision is 1 and 0 stays the value of a source
// without a large grid.
std::uint64_t lastRevision = 0;

}  // namespace

// A field added to LessonSource must be compared here too, or a change to it leaves
// LessonLinkCache returning the old link.
bool LessonSource::operator==(const LessonSource& other) const {
    return largeGrid == other.largeGrid && largeGridRevision == other.largeGridRevision &&
           demoSetup == other.demoSetup && brush == other.brush && settings == other.settings &&
           paceIndex == other.paceIndex && hasTrace == other.hasTrace && step == other.step &&
           cheapestShown == other.cheapestShown && nextPopShown == other.nextPopShown &&
           comparing == other.comparing && sideBySide == other.sideBySide;
}

// Fields that do not apply keep their defaults, so a change behind them does not count: with no
// trace, a step moving from 4 to 5 gives 0 both times.
LessonSource lessonSourceOf(const ExplorerState& s) {
    LessonSource source;
    source.largeGrid = s.largeGrid;
    if (s.largeGrid) {
        source.largeGridRevision = s.largeGridRevision;
    } else {
        source.demoSetup = captureDemoSetup();
    }
    source.brush = appState.brush;
    source.settings = s.settings;
    source.paceIndex = s.paceIndex;
    source.hasTrace = s.hasTrace;
    source.step = s.hasTrace ? s.step : 0;
    source.cheapestShown = s.cheapestShown;
    source.nextPopShown = s.nextPopShown;
    source.comparing = s.comparing;
    if (s.comparing) {
        source.sideBySide = s.sideBySide;
    }
    return source;
}

// Must follow each change of the large grid, since its cells are not compared.
void noteLargeGridChanged(ExplorerState& s) {
    s.largeGridRevision = ++lastRevision;
}

bool LessonLinkCache::link(const ExplorerState& s, std::string& text) {
    LessonSource source = lessonSourceOf(s);
    if (!source_ || !(*source_ == source)) {
        std::string error;
        // A failure is kept like a success: the reason takes the link's place in text_, and the
        // same source gets it again without another try.
        written_ = encodeLesson(currentExplorerLesson(s), text_, error);
        if (!written_) {
            text_ = error;
        }
        // Stored only after the encoding, so if that throws, the new source is not taken for one
        // already encoded.
        source_ = std::move(source);
        ++encodings_;
    }
    text = text_;
    return written_;
}

}  // namespace explorer
