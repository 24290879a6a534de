// The two ways search_explorer runs: headless for lessons and notes, or the window.
#include "explorer_startup.h"

#include "app_state.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "explorer_lesson.h"
#include "file_save.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "grid_renderer.h"
#include "main_loop.h"
#include "panel_view.h"
#include "png_file.h"
#include "screen.h"
#include "side_by_side_view.h"
#include "step_state.h"
#include "trace_json.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace explorer {

namespace {

constexpr const char* kDefaultGridFile = "grid.txt";

// The command line's choices, and the file's lines where the command line gives none.
SearchSettings settingsFor(const ExplorerOptions& options, const GridFileChoices& choices) {
    GridFileChoices fromFile = choices;
    fromFile.keyGiven = choices.keyGiven && !options.keyGiven;
    fromFile.diagonalsGiven = choices.diagonalsGiven && !options.diagonalsGiven;
    fromFile.heuristicGiven = choices.heuristicGiven && !options.heuristicGiven;
    fromFile.weightGiven = choices.weightGiven && !options.weightGiven;
    return chosenSettings(options.settings, fromFile);
}

int failWith(const char* programName, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", programName, line.c_str());
    return EXIT_FAILURE;
}

bool writeText(const std::string& path, const std::string& text, std::string& reason) {
    demo::SaveFailure failure;
    if (!demo::replaceFile(path.c_str(), text.data(), text.size(), failure)) {
        reason = describeSaveFailure(failure);
        return false;
    }
    return true;
}

std::string missingMarker(const std::string& path, const GridSetup& setup) {
    if (!setup.hasStart()) {
        return path + ": the grid has no start; add a line 'start X Y'";
    }
    return path + ": the grid has no goal; add a line 'goal X Y'";
}

// The step --step chooses, or the end of the trace; false with the reason when it is past it.
bool chosenStep(const ExplorerOptions& options, const Trace& trace, std::int32_t& step,
                std::string& error) {
    const auto total = static_cast<std::int32_t>(trace.steps.size());
    step = options.stepGiven ? options.step : total;
    if (step > total) {
        error = "--step " + std::to_string(step) + " is past the end: the trace has " +
                std::to_string(total) + " records";
        return false;
    }
    return true;
}

int writePicture(const char* programName, const ExplorerOptions& options, const Trace& trace,
                 std::int32_t step) {
    // The picture needs the renderer's surface, not a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!startWindow(programName, explorerLayout())) {
        return EXIT_FAILURE;
    }
    installDemoSetup(trace.setup);
    drawStepPicture(trace, step);
    std::string reason;
    const bool written = writePng(demoScreen->surface, 0, 0, kGridWidth * kCellSize,
                                  kGridHeight * kCellSize, options.pngPath, reason);
    shutdownDemo();
    if (!written) {
        return failWith(programName, "cannot write '" + options.pngPath + "': " + reason);
    }
    return EXIT_SUCCESS;
}

// The fragment the explorer's page would give for the window these options open, on stdout.
int printLink(const char* programName, const ExplorerOptions& options, const Lesson& lesson) {
    std::string fragment;
    std::string error;
    if (!encodeLesson(lesson, fragment, error)) {
        return failWith(programName, options.gridPath + ": " + error);
    }
    std::printf("#%s\n", fragment.c_str());
    return EXIT_SUCCESS;
}

Lesson windowLesson(const GridSetup& setup, const SearchSettings& settings,
                    std::optional<std::int32_t> step) {
    const AppState fresh;
    return explorerLesson(setup, fresh.brush, settings, kDefaultPaceIndex, step);
}

// --compare without a window: its link and its picture at the shared step.
int runHeadlessComparison(const char* programName, const ExplorerOptions& options,
                          const GridSetup& setup, const SearchSettings& settings) {
    SideBySide sideBySide;
    std::string message;
    if (!parseCompareList(options.compareList, settings, sideBySide.searches, message)) {
        return failWith(programName, "--compare '" + options.compareList + "': " + message);
    }
    sideBySide.by = options.compareBy;
    std::vector<Trace> traces;
    for (const SearchSettings& search : sideBySide.searches) {
        traces.push_back(buildTrace(setup, search));
    }
    const std::int32_t total = sharedStepCount(traces, sideBySide.by);
    const std::int32_t step = options.stepGiven ? options.step : total;
    if (step > total) {
        return failWith(programName, "--step " + std::to_string(step) +
                                         " is past the end: the searches have " +
                                         std::to_string(total) + " shared steps");
    }
    if (options.link) {
        Lesson lesson = windowLesson(setup, settings, step);
        lesson.sideBySide = sideBySide;
        if (printLink(programName, options, lesson) != EXIT_SUCCESS) {
            return EXIT_FAILURE;
        }
    }
    if (options.pngPath.empty()) {
        return EXIT_SUCCESS;
    }
    // The picture's text is in the panel's font.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!startExplorerWindow(programName)) {
        return EXIT_FAILURE;
    }
    installDemoSetup(setup);
    drawSideBySide(traces, sideBySide.by, step);
    std::string reason;
    const bool written =
        writePng(demoScreen->surface, 0, 0, sideBySideWidth(static_cast<int>(traces.size())),
                 sideBySideHeight(), options.pngPath, reason);
    shutdownDemo();
    if (!written) {
        return failWith(programName, "cannot write '" + options.pngPath + "': " + reason);
    }
    return EXIT_SUCCESS;
}

}  // namespace

bool startExplorerWindow(const char* programName) {
    if (!startWindow(programName, explorerLayout())) {
        return false;
    }
    demoScreen->setFont("arial.ttf", kPanelFontSlot, kPanelFontPoints, TTF_STYLE_NORMAL);
    if (demoScreen->fonts[kPanelFontSlot] == nullptr) {
        std::fprintf(stderr, "%s: cannot load 'arial.ttf' from the working directory: %s\n",
                     programName, SDL_GetError());
        shutdownDemo();
        return false;
    }
    return true;
}

int runHeadless(const char* programName, const ExplorerOptions& options) {
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    if (!loadGridFile(options.gridPath, setup, choices, message)) {
        return failWith(programName, message);
    }
    const SearchSettings settings = settingsFor(options, choices);
    // A link may carry a grid without a search, as the window shows one.
    const bool searchable = setup.hasStart() && setup.hasGoal();
    if (!searchable && (!options.exportPath.empty() || !options.pngPath.empty() ||
                        options.stepGiven)) {
        return failWith(programName, missingMarker(options.gridPath, setup));
    }
    if (!searchable) {
        return printLink(programName, options, windowLesson(setup, settings, std::nullopt));
    }
    if (!options.compareList.empty()) {
        return runHeadlessComparison(programName, options, setup, settings);
    }
    const Trace trace = buildTrace(setup, settings);
    std::int32_t step = 0;
    if (!chosenStep(options, trace, step, message)) {
        return failWith(programName, message);
    }
    if (!options.exportPath.empty()) {
        std::string reason;
        if (!writeText(options.exportPath, traceJson(trace), reason)) {
            return failWith(programName, "cannot write '" + options.exportPath + "': " + reason);
        }
    }
    if (options.link &&
        printLink(programName, options, windowLesson(setup, settings, step)) != EXIT_SUCCESS) {
        return EXIT_FAILURE;
    }
    if (!options.pngPath.empty()) {
        return writePicture(programName, options, trace, step);
    }
    return EXIT_SUCCESS;
}

int runWindow(const char* programName, const ExplorerOptions& options) {
    const std::string path = options.gridPath.empty() ? kDefaultGridFile : options.gridPath;
    GridSetup setup;
    GridFileChoices choices;
    bool loaded = false;
    struct stat status {};
    // A grid file that is not there yet is a new grid; any other trouble with it is refused.
    if (!options.gridPath.empty() && (stat(path.c_str(), &status) == 0 || errno != ENOENT)) {
        std::string message;
        if (!loadGridFile(path, setup, choices, message)) {
            return failWith(programName, message);
        }
        loaded = true;
    }
    if (!startExplorerWindow(programName)) {
        return EXIT_FAILURE;
    }
    if (loaded) {
        installDemoSetup(setup);
    }
    resetExplorerState(path);
    explorerState.settings = settingsFor(options, choices);
    explorerState.fileComments = choices.comments;
    if (!options.compareList.empty()) {
        std::string message;
        if (!parseCompareList(options.compareList, explorerState.settings,
                              explorerState.sideBySide.searches, message)) {
            shutdownDemo();
            return failWith(programName, "--compare '" + options.compareList + "': " + message);
        }
        explorerState.sideBySide.by = options.compareBy;
    }
    if (loaded && setup.hasStart() && setup.hasGoal()) {
        if (options.compareList.empty()) {
            runSearch(explorerState.settings.choice);
        } else {
            startComparing();
        }
    }
    return runMainLoop(explorerPass, nullptr);
}

}  // namespace explorer
