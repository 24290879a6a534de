// The animation's frames: each step's picture drawn as --png draws it, on a grid of any size,
// enlarged as asked; the colours of every frame are gathered first for one exact palette.
#include "gif_run.h"

#include "demo_startup.h"
#include "demo_view.h"
#include "explorer_app.h"
#include "explorer_startup.h"
#include "gif_file.h"
#include "grid_file.h"
#include "grid_file_io.h"
#include "output_file.h"
#include "quoted_text.h"
#include "scaled_picture.h"
#include "step_pictures.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>

namespace explorer {

namespace {

// Turns the search of a grid into an animated GIF. The command loads the grid, refuses one without
// both ends or an output it can't write, and only then builds the trace and starts SDL. The
// encoder draws the chosen steps from that trace into a byte buffer in memory, which is written
// out after SDL has been shut down. Each failure puts one line on err and returns EXIT_FAILURE.
bool encodeAnimation(const Trace& trace, const ExplorerOptions& options,
                     std::vector<unsigned char>& bytes, std::string& reason) {
    StepPictures pictures(trace);
    if (!pictures.ready(reason)) {
        return false;
    }
    const int scale = options.scale;
    // Widened to long long before multiplying, so a large scale can't overflow int and slip under
    // the limit.
    if (static_cast<long long>(pictures.width()) * scale > kLargestScaledSide ||
        static_cast<long long>(pictures.height()) * scale > kLargestScaledSide) {
        reason = "the animation at scale " + std::to_string(scale) + " would be " +
                 std::to_string(static_cast<long long>(pictures.width()) * scale) + " x " +
                 std::to_string(static_cast<long long>(pictures.height()) * scale) +
                 " pixels; the most is " + std::to_string(kLargestScaledSide) + " a side";
        return false;
    }
    const auto records = static_cast<std::int32_t>(trace.steps.size());
    const std::int32_t every = options.every > 0 ? options.every : defaultGifEvery(records);
    const std::vector<std::int32_t> steps = gifFrameSteps(records, every);
    // Two passes over the same steps: the writer takes the finished palette, so every frame's
    // colours must be added first. Drawing each step twice avoids holding all the frames in
    // memory.
    GifPalette palette;
    for (const std::int32_t step : steps) {
        palette.add(pictures.rgb(step, scale));
    }
    // GIF delays count hundredths of a second: the default 100 ms becomes 10, and 125 ms is cut to
    // 12.
    GifWriter writer(pictures.width() * scale, pictures.height() * scale, palette,
                     options.paceMs / 10);
    for (const std::int32_t step : steps) {
        if (!writer.addFrame(pictures.rgb(step, scale), reason)) {
            return false;
        }
    }
    return writer.finish(bytes, reason);
}

}  // namespace

int runGifCommand(const char* programName, const ExplorerOptions& options, std::ostream& err) {
    GridSetup setup;
    GridFileChoices choices;
    std::string message;
    if (!loadGridFile(options.gridPath, setup, choices, message)) {
        err << programName << ": " << message << '\n';
        return EXIT_FAILURE;
    }
    if (!setup.hasStart() || !setup.hasGoal()) {
        // With both ends missing, the message names only the start.
        err << programName << ": " << shownPath(options.gridPath) << ": the grid has no "
            << (setup.hasStart() ? "goal" : "start") << " to search for\n";
        return EXIT_FAILURE;
    }
    files::SaveFailure failure;
    // The same-file test comes first, so checkOutput never runs on the grid file and failure is
    // read below only when checkOutput has filled it.
    if (files::sameOutput(options.gifPath.c_str(), options.gridPath.c_str()) ||
        !files::checkOutput(options.gifPath.c_str(), failure)) {
        err << programName << ": cannot write '" << shownPath(options.gifPath) << "': "
            << (files::sameOutput(options.gifPath.c_str(), options.gridPath.c_str())
                    ? std::string("it is the grid file")
                    : describeSaveFailure(failure))
            << '\n';
        return EXIT_FAILURE;
    }
    const Trace trace = buildTrace(setup, settingsFor(options, choices));
    // The pictures need the renderer's surface, not a window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL reads the driver variable when video starts, so it has to be set before this call.
    if (!demo::startWindow(programName, explorerLayout())) {
        return EXIT_FAILURE;
    }
    std::vector<unsigned char> bytes;
    std::string reason;
    // The result is kept rather than acted on at once, so that shutdown runs on failure too; the
    // encoder's pictures are already destroyed by then.
    const bool encoded = encodeAnimation(trace, options, bytes, reason);
    demo::shutdownDemo();
    // A failed encoding skips the write, and encoded then tells which of the two messages applies.
    if (!encoded ||
        !files::writeOutput(options.gifPath.c_str(), bytes.data(), bytes.size(), failure)) {
        err << programName << ": cannot write '" << shownPath(options.gifPath)
            << "': " << (encoded ? describeSaveFailure(failure) : reason) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace explorer
