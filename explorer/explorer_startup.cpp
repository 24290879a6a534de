// The two ways search_explorer runs: headless for lessons and notes, or the window.
#include "explorer_startup.h"

#include "any_angle_search.h"
#include "app_state.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "explorer_background_search.h"
#include "explorer_lesson.h"
#include "file_save.h"
#include "frontier_picture.h"
#include "generate_options.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "grid_picture.h"
#include "grid_renderer.h"
#include "grid_view.h"
#include "iterative_deepening_search.h"
#include "jump_point_search.h"
#include "lifelong_planning_search.h"
#include "main_loop.h"
#include "out_of_memory.h"
#include "output_file.h"
#include "panel_view.h"
#include "png_file.h"
#include "quoted_text.h"
#include "replan_changes.h"
#include "replan_marks.h"
#include "scaled_png.h"
#include "screen.h"
#include "side_by_side_view.h"
#include "step_pictures.h"
#include "step_state.h"
#include "trace_json_output.h"
#include "window_exercises.h"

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

// Turns parsed options into a run with a window or without one, and gives back its exit status.
// The headless path loads the grid, merges its settings with the command line's, builds a trace,
// makes the outputs in memory and then writes them; a comparison builds one trace per search
// instead. The window path loads the grid before it opens the window, then fills the shared
// explorerState and enters the main loop. Helpers hand a problem back as text, which the entry
// functions pass to failWith. The picture paths start SDL for themselves and shut it down once the
// pixels are encoded.
constexpr const char* kDefaultGridFile = "grid.txt";

// Returns the failure status so that a caller can report and leave in one statement. The line
// needs no newline of its own.
int failWith(const char* programName, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", programName, line.c_str());
    return EXIT_FAILURE;
}

// An output named on the command line, with its option for messages.
struct Output {
    const char* option;
    // A reference into the options, not a copy, so an Output must not outlive the ExplorerOptions
    // it was made from.
    const std::string& path;
};

std::string outputName(const std::string& path) {
    return path == files::kStandardOutputName ? "standard output" : "'" + shownPath(path) + "'";
}

// Everything about the outputs that can be known before one of them is written: each can be
// written, none is the grid file or the other output.
bool checkOutputs(const ExplorerOptions& options, std::string& problem) {
    const Output outputs[] = {{"--export", options.exportPath}, {"--png", options.pngPath}};
    for (const Output& output : outputs) {
        if (output.path.empty()) {
            continue;
        }
        if (files::sameOutput(output.path.c_str(), options.gridPath.c_str())) {
            problem = std::string(output.option) + " " + outputName(output.path) +
                      " is the grid file " + outputName(options.gridPath) +
                      ", which it would overwrite; name another file";
            return false;
        }
        files::SaveFailure failure;
        if (!files::checkOutput(output.path.c_str(), failure)) {
            problem =
                "cannot write " + outputName(output.path) + ": " + describeSaveFailure(failure);
            return false;
        }
    }
    if (!options.exportPath.empty() && !options.pngPath.empty() &&
        files::sameOutput(options.exportPath.c_str(), options.pngPath.c_str())) {
        problem =
            "--export and --png both name " + outputName(options.pngPath) + "; give each its own";
        return false;
    }
    return true;
}

bool writeOutput(const std::string& path, const files::FileContent& content, std::string& problem) {
    files::SaveFailure failure;
    if (!files::writeOutput(path.c_str(), content, failure)) {
        problem = "cannot write " + outputName(path) + ": " + describeSaveFailure(failure);
        return false;
    }
    return true;
}

std::string missingMarker(const std::string& path, const GridSetup& setup, GridFileFormat format) {
    const char* which = !setup.hasStart() ? "start" : "goal";
    if (format != GridFileFormat::Text) {
        return shownPath(path) + ": the map has no " + which +
               "; place both in the window (s and g), or run a scenario file with --scen";
    }
    return shownPath(path) + ": the grid has no " + which + "; add a line '" + which + " X Y'";
}

bool checkStep(const ExplorerOptions& options, const Trace& trace, std::string& problem) {
    const auto total = static_cast<std::int32_t>(trace.steps.size());
    // The step may equal the total: a trace of 12 records accepts 12, the state after the last
    // record, and refuses 13.
    if (options.stepGiven && options.step > total) {
        problem = "--step " + std::to_string(options.step) + " is past the end: the trace has " +
                  std::to_string(total) + " records";
        return false;
    }
    return true;
}

// The picture of the step asked for, as PNG bytes, with the cells a replanning changed
// outlined; false after its one line on stderr.
bool renderPicture(const char* programName, const ExplorerOptions& options, const Trace& trace,
                   const std::vector<CellPosition>& changed, std::vector<unsigned char>& png) {
    const auto total = static_cast<std::int32_t>(trace.steps.size());
    const std::int32_t step = options.stepGiven ? options.step : total;
    // The picture needs the renderer's surface, not a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!demo::startWindow(programName, explorerLayout())) {
        return false;
    }
    std::string reason;
    bool encoded = false;
    {
        StepPictures pictures(trace, changed);
        encoded = pictures.ready(reason) &&
                  encodeScaledPng(pictures.draw(step), 0, 0, pictures.width(), pictures.height(),
                                  options.scale, png, reason);
    }
    demo::shutdownDemo();
    if (!encoded) {
        failWith(programName, "cannot write " + outputName(options.pngPath) + ": " + reason);
    }
    return encoded;
}

// The fragment the explorer's page would give for the window these options open, on stdout.
int printLink(const char* programName, const ExplorerOptions& options, const Lesson& lesson) {
    std::string fragment;
    std::string error;
    const LessonWriting written = writeLesson(lesson, fragment, error);
    if (written != LessonWriting::Written) {
        failWith(programName, gridNameOf(options) + ": " + error);
        // Too long is the grid's, as a refused grid is, not the run's.
        return written == LessonWriting::TooLong ? 2 : EXIT_FAILURE;
    }
    std::printf("#%s\n", fragment.c_str());
    return EXIT_SUCCESS;
}

Lesson windowLesson(const GridSetup& setup, const SearchSettings& settings,
                    std::optional<std::int32_t> step) {
    // A newly made AppState supplies the brush a window starts with, so the link matches a window
    // that nobody has painted in yet. The pace is the default one for the same reason.
    const AppState fresh;
    return explorerLesson(setup, fresh.brush, settings, kDefaultPaceIndex, step);
}

// --link's lesson with --exercise's exercise, which begins at the start of the search.
Lesson linkLesson(const ExplorerOptions& options, const GridSetup& setup,
                  const SearchSettings& settings, std::optional<std::int32_t> step) {
    Lesson lesson = windowLesson(setup, settings, options.exercise ? std::nullopt : step);
    lesson.exercise = options.exercise;
    return lesson;
}

// --compare without a window: its link and its picture at the shared step.
int runHeadlessComparison(const char* programName, const ExplorerOptions& options,
                          const GridSetup& setup, const SearchSettings& settings) {
    SideBySide sideBySide;
    std::string message;
    if (!parseCompareList(options.compareList, settings, sideBySide.searches, message)) {
        return failWith(programName,
                        "--compare " + quotedWord(options.compareList) + ": " + message);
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
        const int printed = printLink(programName, options, lesson);
        if (printed != EXIT_SUCCESS) {
            return printed;
        }
    }
    if (options.pngPath.empty()) {
        return EXIT_SUCCESS;
    }
    std::string problem;
    if (!checkOutputs(options, problem)) {
        return failWith(programName, problem);
    }
    // The picture's text is in the panel's font.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!startExplorerWindow(programName)) {
        return EXIT_FAILURE;
    }
    if (setup.isDemoSize()) {
        installDemoSetup(setup);
    }
    drawSideBySide(traces, sideBySide.by, step, drawStepPicture);
    std::vector<unsigned char> png;
    std::string reason;
    const bool encoded =
        encodeScaledPng(demoScreen->surface, 0, 0, sideBySideWidth(static_cast<int>(traces.size())),
                        sideBySideHeight(), options.scale, png, reason);
    demo::shutdownDemo();
    if (!encoded) {
        return failWith(programName, "cannot write " + outputName(options.pngPath) + ": " + reason);
    }
    if (!writeOutput(options.pngPath, files::ByteContent(png.data(), png.size()), problem)) {
        return failWith(programName, problem);
    }
    return EXIT_SUCCESS;
}

}  // namespace

// The command line's choices, and the file's lines where the command line gives none.
SearchSettings settingsFor(const ExplorerOptions& options, const GridFileChoices& choices) {
    // Works on a copy whose "given" flags are cleared wherever the command line spoke, so
    // chosenSettings keeps the option's value there. With a file that gives a key and a weight and
    // a command line that gives only a key, the key comes from the options and the weight from the
    // file.
    GridFileChoices fromFile = choices;
    fromFile.keyGiven = choices.keyGiven && !options.keyGiven;
    fromFile.diagonalsGiven = choices.diagonalsGiven && !options.diagonalsGiven;
    fromFile.heuristicGiven = choices.heuristicGiven && !options.heuristicGiven;
    fromFile.weightGiven = choices.weightGiven && !options.weightGiven;
    return chosenSettings(options.settings, fromFile);
}

bool startExplorerWindow(const char* programName) {
    if (!demo::startWindow(programName, explorerLayout())) {
        return false;
    }
    demoScreen->setFont("arial.ttf", kPanelFontSlot, kPanelFontPoints, TTF_STYLE_NORMAL);
    // The empty slot is how a failed load shows. The window is already open by then, so it is shut
    // down here and a caller that gets false has nothing to undo. The error text is printed first,
    // while SDL still holds it.
    if (demoScreen->fonts[kPanelFontSlot] == nullptr) {
        std::fprintf(stderr, "%s: cannot load 'arial.ttf' from the working directory: %s\n",
                     programName, SDL_GetError());
        demo::shutdownDemo();
        return false;
    }
    return true;
}

namespace {

// Everything a run without a window does, apart from running out of memory.
int runHeadlessActions(const char* programName, const ExplorerOptions& options) {
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    if (!obtainGrid(options, setup, choices, message) ||
        !saveGeneratedGrid(options, setup, choices, message)) {
        return failWith(programName, message);
    }
    if (!options.savePath.empty() && options.exportPath.empty() && options.pngPath.empty() &&
        !options.link) {
        return EXIT_SUCCESS;
    }
    const SearchSettings settings = settingsFor(options, choices);
    std::string refusal;
    if ((usesJumpPoints(settings) && !jumpPointsFit(setup, settings, refusal)) ||
        (usesAnyAngle(settings) && !anyAngleFits(setup, refusal)) ||
        (usesReplanning(settings) && !replanningFits(settings, refusal))) {
        std::fprintf(stderr, "%s: %s\n", programName, refusal.c_str());
        return 2;
    }
    // A link may carry a grid without a search, as the window shows one.
    const bool searchable = setup.hasStart() && setup.hasGoal();
    if (!searchable &&
        (!options.exportPath.empty() || !options.pngPath.empty() || options.stepGiven)) {
        return failWith(programName, missingMarker(gridNameOf(options), setup, choices.format));
    }
    if (!searchable && options.exercise) {
        return failWith(programName, missingMarker(options.gridPath, setup, choices.format));
    }
    if (!searchable) {
        return printLink(programName, options, windowLesson(setup, settings, std::nullopt));
    }
    if (!options.compareList.empty()) {
        return runHeadlessComparison(programName, options, setup, settings);
    }
    std::vector<CellChange> changes;
    if (!options.replanPath.empty() &&
        !readCellChanges(options.replanPath, setup, changes, message)) {
        std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
        return 2;
    }
    std::optional<LifelongPlanner> planner;
    if (!options.replanPath.empty()) {
        planner.emplace(setup, settings);
    }
    const Trace trace = planner ? planner->search() : buildTrace(setup, settings);
    // The lpa key's second search, after the changes, goes beside the first in the export, and
    // is the one the picture shows, with the cells whose cost it changed.
    std::optional<Trace> replanned;
    if (planner) {
        replanned = planner->replan(changes);
    }
    const Trace& pictured = replanned ? *replanned : trace;
    const std::vector<CellPosition> changed =
        planner ? planner->changedByReplan() : std::vector<CellPosition>{};
    // Nothing is written until everything is known to be right and both outputs are made, so
    // that a refusal leaves no file behind.
    std::string problem;
    if (!checkStep(options, pictured, problem) || !checkOutputs(options, problem)) {
        return failWith(programName, problem);
    }
    std::vector<unsigned char> png;
    if (!options.pngPath.empty() && !renderPicture(programName, options, pictured, changed, png)) {
        return EXIT_FAILURE;
    }
    // The JSON is written as it is made: a large search's text is never whole in memory.
    if (!options.exportPath.empty() &&
        !writeOutput(options.exportPath, TraceJsonContent(trace, replanned ? &*replanned : nullptr),
                     problem)) {
        return failWith(programName, problem);
    }
    if (!options.pngPath.empty() &&
        !writeOutput(options.pngPath, files::ByteContent(png.data(), png.size()), problem)) {
        return failWith(programName, problem);
    }
    if (trace.summary.limitReached) {
        std::fprintf(stderr,
                     "%s: ida entered %u cells, the limit of --ida-limit, without reaching the "
                     "goal\n",
                     programName, options.settings.idaLimit);
        return EXIT_FAILURE;
    }
    if (options.link) {
        const auto total = static_cast<std::int32_t>(trace.steps.size());
        return printLink(
            programName, options,
            linkLesson(options, setup, settings, options.stepGiven ? options.step : total));
    }
    return EXIT_SUCCESS;
}

}  // namespace

int runHeadless(const char* programName, const ExplorerOptions& options) {
    int status = EXIT_FAILURE;
    if (!ranWithinMemory([&] { status = runHeadlessActions(programName, options); })) {
        demo::shutdownDemo();
        return reportOutOfMemory(programName, options.gridPath);
    }
    return status;
}

int runWindow(const char* programName, const ExplorerOptions& options) {
    const std::string path = options.gridPath.empty() ? kDefaultGridFile : options.gridPath;
    GridSetup setup;
    GridFileChoices choices;
    bool loaded = false;
    struct stat status {};
    ShownScenario scenario;
    std::string scenarioMessage;  // why its first problem is not searched
    // A grid file that is not there yet is a new grid; any other trouble with it is refused.
    if (options.generate) {
        std::string message;
        loaded = obtainGrid(options, setup, choices, message);
    } else if (isScenarioPath(path)) {
        if (!readScenarioStart(path, scenario, setup, scenarioMessage)) {
            return failWith(programName, scenarioMessage);
        }
        choices = scenario.choices;
        loaded = true;
    } else if (!options.gridPath.empty() && (stat(path.c_str(), &status) == 0 || errno != ENOENT)) {
        std::string message;
        if (!loadGridFile(path, setup, choices, message)) {
            return failWith(programName, message);
        }
        loaded = true;
    }
    if (!startExplorerWindow(programName)) {
        return EXIT_FAILURE;
    }
    // The window's state, for as long as the program runs: where the host owns the loop, the
    // passes go on after this function has returned.
    static ExplorerState state;
    ExplorerState& s = state;
    attachWindowState(&s);
    resetExplorerState(s, path);
    if (loaded) {
        installSetup(s, setup);
        s.sourceFormat = choices.format;
    }
    s.settings = settingsFor(options, choices);
    s.fileComments = choices.comments;
    s.scenario = std::move(scenario);
    s.message = scenarioMessage;
    if (!options.compareList.empty()) {
        std::string message;
        if (!parseCompareList(options.compareList, s.settings, s.sideBySide.searches, message)) {
            demo::shutdownDemo();
            return failWith(programName,
                            "--compare " + quotedWord(options.compareList) + ": " + message);
        }
        s.sideBySide.by = options.compareBy;
    }
    if (loaded && setup.hasStart() && setup.hasGoal()) {
        if (options.compareList.empty()) {
            runSearch(s, s.settings.choice);
        } else {
            startComparing(s);
        }
    }
    if (options.exercise) {
        // The exercise asks about the search just started: a large grid's is waited for.
        waitForSearchBeside(s);
        startLessonExercise(s, options.exercise->kind, options.exercise->count);
    }
    // The loop's passes take no argument: they act on the attached state.
    return runMainLoop([] { return explorerPass(*attachedWindowState()); }, stopWorkBeside,
                       [] { return explorerWait(*attachedWindowState()); });
}

}  // namespace explorer
