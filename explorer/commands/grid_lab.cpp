// The lab's sweep of one grid, through the command's own runs and files.
#include "grid_lab.h"

#include "lab_chart_svg.h"
#include "lab_csv.h"
#include "lab_run.h"

namespace explorer {

GridLab runGridLab(const GridSetup& setup, search::DiagonalRule rule, const std::string& title,
                   LabClock clock) {
    GridLab lab;
    if (!setup.hasStart() || !setup.hasGoal()) {
        lab.message = std::string("The grid has no ") + (setup.hasStart() ? "goal" : "start") +
                      " to search for: place both first";
        return lab;
    }
    LabProblem problem;
    problem.setup = &setup;
    const std::vector<LabProblem> problems{problem};
    const std::vector<SearchSettings> combinations = labCombinations(defaultLabChoices(rule));
    // A page has one thread: the runs go one after the other.
    const std::vector<LabRow> rows =
        runLab(combinations, problems, labTasks(combinations.size(), problems.size()), 1, clock);
    lab.csv = labCsv(rows, problems, false);
    lab.svg = labChartSvg(rows, title);
    lab.ran = true;
    return lab;
}

}  // namespace explorer
