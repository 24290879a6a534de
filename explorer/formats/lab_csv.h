// The lab's table as CSV: a header and one row a run, numbers to 9 significant digits.
#pragma once

#include "lab_sweep.h"

#include <string>
#include <vector>

namespace explorer {

// "key,diagonals,heuristic,weight,problems,closed,pushes,pops,cost,cheapest,ratio,milliseconds",
// and for a scenario file ",bucket,problem,expected" after it; with its line end.
std::string labCsvHeader(bool scenario);

// One run's line; cost, cheapest and ratio are empty where there is none.
std::string labCsvRow(const LabRow& row, const LabProblem& problem);

// The header and every row.
std::string labCsv(const std::vector<LabRow>& rows, const std::vector<LabProblem>& problems,
                   bool scenario);

// 9 significant digits, no more than a number needs: "1", "1.5", "16.2426405".
std::string labNumber(double value);

}  // namespace explorer
