// Writing the lab's rows.
#include "lab_csv.h"

#include <cstdio>

namespace explorer {

// Writes the lab's runs as comma-separated lines, with one number format that the chart's list of
// weights uses too. The header and the rows name their columns separately and must keep the same
// order. The header adds the scenario columns by its flag, a row by its problem's own mark, so the
// two must agree for the table to line up.
std::string labNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string labCsvHeader(bool scenario) {
    std::string header =
        "key,diagonals,heuristic,weight,problems,closed,pushes,pops,cost,cheapest,ratio,"
        "milliseconds";
    if (scenario) {
        header += ",bucket,problem,expected";
    }
    return header + "\n";
}

std::string labCsvRow(const LabRow& row, const LabProblem& problem) {
    const SearchSettings& s = row.settings;
    // The fixed 1 fills the problems column, since a row stands for a single run.
    std::string line = std::string(searchKind(s.choice).name) + "," +
                       diagonalRuleRow(s.diagonals).name + "," + heuristicRow(s.heuristic).name +
                       "," + labNumber(static_cast<double>(s.weight)) + ",1," +
                       std::to_string(row.closed) + "," + std::to_string(row.pushes) + "," +
                       std::to_string(row.pops) + ",";
    // A missing value still gets its comma, which keeps the later columns in place.
    line += row.reached ? labNumber(row.cost) : "";
    line += ",";
    line += row.cheapestKnown ? labNumber(row.cheapest) : "";
    line += ",";
    line += row.reached && row.cheapestKnown ? labNumber(row.ratio) : "";
    line += "," + labNumber(row.milliseconds);
    if (problem.fromScenario) {
        line += "," + std::to_string(problem.bucket) + "," + std::to_string(problem.number) + "," +
                labNumber(problem.expected);
    }
    return line + "\n";
}

std::string labCsv(const std::vector<LabRow>& rows, const std::vector<LabProblem>& problems,
                   bool scenario) {
    std::string text = labCsvHeader(scenario);
    for (const LabRow& row : rows) {
        // row.problem is an index into problems and must lie within it.
        text += labCsvRow(row, problems[row.problem]);
    }
    return text;
}

}  // namespace explorer
