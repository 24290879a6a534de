// The window's run on the 2048 x 2048 maze against one traced A* of the same grid: the
// chosen trace, the cheapest routes and every key's summary, timed in interleaved
// repetitions and reported as medians with their spread, and the run's peak memory measured
// in a process of its own. Prints a Markdown section; with --times, the repetitions' times as
// one JSON line instead (for the browser's benchmark of the same run); with --write-maze PATH,
// writes the maze as grid text for the browser's page to open.
#include "explorer_frame.h"
#include "timings.h"

#include "grid_file_io.h"

#include "parallel_tasks.h"
#include "search_settings.h"
#include "trace.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::millisecondsOf;
using bench::Spread;
using bench::spreadOf;

// The peak resident memory, in MB, of a process that builds the setup and makes one run.
double peakMegabytesOfRun() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1.0;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const explorer::GridSetup setup = bench::explorerMaze();
        const explorer::TracedComparison run =
            explorer::buildTraceAndComparison(setup, explorer::SearchSettings{});
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        const ssize_t written = write(pipeEnds[1], &megabytes, sizeof megabytes);
        _exit(written == sizeof megabytes && !run.trace.steps.empty() ? 0 : 1);
    }
    close(pipeEnds[1]);
    double megabytes = -1.0;
    if (read(pipeEnds[0], &megabytes, sizeof megabytes) != sizeof megabytes) {
        megabytes = -1.0;
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return megabytes;
}

void printTimes(const char* name, const std::vector<double>& times, const char* after) {
    std::printf("\"%s\":[", name);
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::printf("%s%.1f", i == 0 ? "" : ",", times[i]);
    }
    std::printf("]%s", after);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-maze") {
        std::string message;
        if (!explorer::saveGridFile(argv[2], bench::explorerMaze(), message)) {
            std::fprintf(stderr, "explorer_run_bench: %s\n", message.c_str());
            return 1;
        }
        return 0;
    }
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const bool timesOnly = argc > 2 && std::string(argv[2]) == "--times";
    const explorer::GridSetup setup = bench::explorerMaze();
    const explorer::SearchSettings settings;
    std::vector<double> traced;
    std::vector<double> run;
    std::vector<double> shown;
    for (int i = 0; i < repetitions; ++i) {
        // Interleaved, and the order turned every other time, so a slow spell of the machine
        // falls on both.
        const auto one = [&] {
            traced.push_back(millisecondsOf([&] { explorer::buildTrace(setup, settings); }));
        };
        const auto all = [&] {
            explorer::TracedRun first;
            double firstMs = 0.0;
            run.push_back(millisecondsOf([&] {
                firstMs =
                    millisecondsOf([&] { first = explorer::buildTraceFirst(setup, settings); });
                explorer::buildComparison(first);
            }));
            shown.push_back(firstMs);
        };
        if (i % 2 == 0) {
            one();
            all();
        } else {
            all();
            one();
        }
    }
    if (timesOnly) {
        std::printf("{");
        printTimes("traced", traced, ",");
        printTimes("shown", shown, ",");
        printTimes("run", run, "");
        std::printf(",\"threads\":%zu}\n", explorer::machineThreads());
        return 0;
    }
    const Spread a = spreadOf(traced);
    const Spread b = spreadOf(run);
    const Spread c = spreadOf(shown);
    const double peak = peakMegabytesOfRun();
    std::printf("## The window's run at 2048²\n\n");
    std::printf(
        "The maze of 2048 x 2048 cells, A*: %d interleaved repetitions, median (lowest to "
        "highest), milliseconds; %zu threads the machine offers.\n\n",
        repetitions, explorer::machineThreads());
    std::printf("| figure | median | spread |\n|---|---|---|\n");
    std::printf(
        "| one traced A* (its search, its steps, the cheapest routes), ms | %.0f | %.0f to %.0f "
        "|\n",
        a.median, a.low, a.high);
    std::printf("| the window's run: the chosen trace shown, ms | %.0f | %.0f to %.0f |\n",
                c.median, c.low, c.high);
    std::printf("| the window's run: every key's summary too, ms | %.0f | %.0f to %.0f |\n",
                b.median, b.low, b.high);
    std::printf("| the window's run ÷ one traced A* (medians) | %.2f | |\n", b.median / a.median);
    std::printf("| peak memory of a process making one run, MB | %.0f | |\n\n", peak);
    std::printf(
        "The window's run at most 1.3 times one traced A*: %s (%.2f). Peak at most 600 MB: %s "
        "(%.0f MB).\n",
        b.median <= 1.3 * a.median ? "met" : "missed", b.median / a.median,
        peak >= 0.0 && peak <= 600.0 ? "met" : "missed", peak);
    return 0;
}
