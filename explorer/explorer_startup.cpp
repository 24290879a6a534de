// The two ways search_explorer runs: headless for lessons and notes, or the window.
#include "explorer_startup.h"

#include "app_state.h"
#include "demo_grid.h"
#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "file_save.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "grid_picture.h"
#include "grid_view.h"
#include "grid_renderer.h"
#include "main_loop.h"
#include "panel_view.h"
#include "png_file.h"
#include "screen.h"
#include "step_state.h"
#include "trace_json.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

std::string missingMarker(const std::string& path, const GridSetup& setup,
                          GridFileFormat format) {
    const char* which = !setup.hasStart() ? "start" : "goal";
    if (format != GridFileFormat::Text) {
        return path + ": the map has no " + which +
               "; place both in the window (s and g), or run a scenario file with --scen";
    }
    return path + ": the grid has no " + which + "; add a line '" + which + " X Y'";
}

// A grid of another size is drawn on a surface of its own, a pixel or more a cell: as large as
// the demos' 24 pixels when that stays within 2048 pixels a side.
bool writeLargePicture(const Trace& trace, std::int32_t step, const std::string& path,
                       std::string& reason) {
    const GridSetup& setup = trace.setup;
    int pixels = 1;
    for (const Zoom& zoom : kZooms) {
        if (zoom.cells == 1 && static_cast<std::int64_t>(setup.width) * zoom.pixels <= kLargestGridSide &&
            static_cast<std::int64_t>(setup.height) * zoom.pixels <= kLargestGridSide) {
            pixels = zoom.pixels;
        }
    }
    const int width = setup.width * pixels;
    const int height = setup.height * pixels;
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00ff0000,
                                                0x0000ff00, 0x000000ff, 0);
    if (surface == nullptr) {
        reason = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    GridView view(setup.width, setup.height, width, height);
    const StepState state = stateAtStep(trace, step);
    const bool atEnd = step >= static_cast<std::int32_t>(trace.steps.size());
    GridPicture picture;
    picture.setup = &setup;
    picture.state = &state;
    picture.path = atEnd && trace.summary.reached ? &trace.summary.path : nullptr;
    drawGridPicture(surface, view, picture);
    const bool written = writePng(surface, 0, 0, width, height, path, reason);
    SDL_FreeSurface(surface);
    return written;
}

int writePicture(const char* programName, const ExplorerOptions& options, const Trace& trace) {
    const auto total = static_cast<std::int32_t>(trace.steps.size());
    const std::int32_t step = options.stepGiven ? options.step : total;
    if (step > total) {
        return failWith(programName, "--step " + std::to_string(step) +
                                         " is past the end: the trace has " +
                                         std::to_string(total) + " records");
    }
    // The picture needs the renderer's surface, not a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!startWindow(programName, explorerLayout())) {
        return EXIT_FAILURE;
    }
    std::string reason;
    bool written = false;
    if (trace.setup.isDemoSize()) {
        installDemoSetup(trace.setup);
        drawStepPicture(trace, step);
        written = writePng(demoScreen->surface, 0, 0, kGridWidth * kCellSize,
                           kGridHeight * kCellSize, options.pngPath, reason);
    } else {
        written = writeLargePicture(trace, step, options.pngPath, reason);
    }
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
    if (!setup.hasStart() || !setup.hasGoal()) {
        return failWith(programName, missingMarker(options.gridPath, setup, choices.format));
    }
    const Trace trace = buildTrace(setup, settingsFor(options, choices));
    if (!options.exportPath.empty()) {
        std::string reason;
        if (!writeText(options.exportPath, traceJson(trace), reason)) {
            return failWith(programName, "cannot write '" + options.exportPath + "': " + reason);
        }
    }
    if (!options.pngPath.empty()) {
        return writePicture(programName, options, trace);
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
    resetExplorerState(path);
    if (loaded) {
        installSetup(setup);
        explorerState.sourceFormat = choices.format;
    }
    explorerState.settings = settingsFor(options, choices);
    explorerState.fileComments = choices.comments;
    if (loaded && setup.hasStart() && setup.hasGoal()) {
        runSearch(explorerState.settings.choice);
    }
    return runMainLoop(explorerPass, nullptr);
}

}  // namespace explorer
