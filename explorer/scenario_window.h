// A scenario file opened in the window: its map with one problem's start and goal at a time,
// stepped through the file's problems, each searched with the key in use.
#pragma once

#include "grid_file.h"
#include "grid_setup.h"
#include "scenario_file.h"

#include <cstddef>
#include <string>
#include <vector>

namespace explorer {

struct ExplorerState;

struct ShownScenario {
    std::string path;  // empty: the grid is no scenario's
    std::vector<ScenarioProblem> problems;
    std::size_t index = 0;  // the problem shown
    // The map of the problem shown as its file holds it, read again only for a problem on
    // another map.
    std::string mapPath;
    GridSetup map;
    GridFileChoices choices;
    // The map the last scenario refused for want of it looks for, where the rule looks; empty
    // when none was wanted. The page asks for this file.
    std::string missingMap;
};

// Whether Open reads the file as a scenario: its name ends in ".scen".
bool isScenarioPath(const std::string& path);

// Reads the scenario and the map of its first problem, the grid set up as that problem;
// false with the one line that says why (the scenario's or the map's, paths quoted as messages
// quote them), scenario.missingMap naming the map when that is what was missing. A first
// problem that cannot be searched on its map leaves the map without start and goal, and
// message says why; otherwise message is empty.
bool readScenarioStart(const std::string& path, ShownScenario& scenario, GridSetup& setup,
                       std::string& message);

// Opens the scenario at the state's grid path in place of the grid, and shows its first
// problem searched; a refused file leaves everything as it was and says why.
bool openScenario(ExplorerState& s);

// The next or previous problem, on its map, searched with the key in use (side by side when
// the searches are shown so); at either end, or with no scenario open, one line says so.
void nextScenarioProblem(ExplorerState& s);
void previousScenarioProblem(ExplorerState& s);

// The panel's lines: "Scenario 'a.scen': problem 2 of 5, bucket 1" under the grid's name, and
// beside the search's cost "Expected 12.485281 by the file: the same" (or "differs"); empty
// without a scenario.
std::string scenarioPanelLine(const ExplorerState& s);
std::string scenarioExpectedLine(const ExplorerState& s);

}  // namespace explorer
