// The explorer's state to and from a lesson.
#include "explorer_lesson.h"

#include "app_state.h"
#include "explorer_app.h"

namespace explorer {

namespace {

bool paceIndexOf(std::int32_t paceMs, int& index) {
    for (int i = 0; i < kPaceCount; ++i) {
        if (kPaces[i] == paceMs) {
            index = i;
            return true;
        }
    }
    return false;
}

std::string offeredPaces() {
    std::string text;
    for (int i = 0; i < kPaceCount; ++i) {
        text += (i == 0 ? "" : i == kPaceCount - 1 ? " or " : ", ") + std::to_string(kPaces[i]);
    }
    return text;
}

}  // namespace

Lesson explorerLesson(const GridSetup& setup, float brush, const SearchSettings& settings,
                      int paceIndex, std::optional<std::int32_t> step) {
    Lesson lesson;
    lesson.setup = setup;
    lesson.brush = brush;
    lesson.settings = settings;
    if (paceIndex != kDefaultPaceIndex) {
        lesson.paceMs = kPaces[paceIndex];
    }
    lesson.step = step;
    return lesson;
}

Lesson currentExplorerLesson() {
    const ExplorerState& s = explorerState;
    Lesson lesson =
        explorerLesson(captureDemoSetup(), appState.brush, s.settings, s.paceIndex,
                       s.hasTrace ? std::optional<std::int32_t>(s.step) : std::nullopt);
    lesson.cheapestShown = s.cheapestShown;
    lesson.nextPopShown = s.nextPopShown;
    return lesson;
}

bool openExplorerLesson(const Lesson& lesson, std::string& error) {
    int paceIndex = kDefaultPaceIndex;
    if (lesson.paceMs && !paceIndexOf(*lesson.paceMs, paceIndex)) {
        error = "the pace " + std::to_string(*lesson.paceMs) + " ms is not one the explorer " +
                "offers (" + offeredPaces() + " ms)";
        return false;
    }
    const SearchSettings settings = lesson.settings.value_or(explorerState.settings);
    if (lesson.step) {
        if (!lesson.setup.hasStart() || !lesson.setup.hasGoal()) {
            error = "it shows a step of a search but has no start and goal";
            return false;
        }
        const auto records = static_cast<std::int32_t>(buildTrace(lesson.setup, settings).steps.size());
        if (*lesson.step > records) {
            error = "its step " + std::to_string(*lesson.step) + " is past the end of the " +
                    "search, which has " + std::to_string(records) + " records";
            return false;
        }
    }
    installDemoSetup(lesson.setup);
    appState.brush = lesson.brush;
    ExplorerState& s = explorerState;
    s.paceIndex = paceIndex;
    s.settings = settings;
    s.cheapestShown = lesson.cheapestShown;
    s.nextPopShown = lesson.nextPopShown;
    s.playing = false;
    s.message.clear();
    s.redraw = true;
    if (lesson.step) {
        runSearch(settings.choice);
        goToStep(*lesson.step);
    } else {
        dropTrace();
    }
    return true;
}

}  // namespace explorer
