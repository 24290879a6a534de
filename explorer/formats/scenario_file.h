// Scenario files: a version line, then one problem a line on a benchmark map, with the length
// of its shortest path under 8-connected moves that never cut a corner.
#pragma once

#include "grid_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace explorer {

struct ScenarioProblem {
    long bucket = 0;
    std::string mapPath;  // as the file gives it: relative to the scenario file's folder
    std::int32_t mapWidth = 0;
    std::int32_t mapHeight = 0;
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t goalX = 0;
    std::int32_t goalY = 0;
    double optimalLength = 0.0;
    int line = 0;  // where the problem stands in the file
};

// Fills problems from text, or leaves them untouched and says where and why the text is
// refused: no "version 1" line first, a line without nine fields, a field that is not a number
// or out of its range (a size, a coordinate or a bucket below 0 or past 32 bits), or no problem.
// Coordinates are taken as given; whether they lie on the map is the runner's to say.
bool parseScenarioText(const std::string& text, std::vector<ScenarioProblem>& problems,
                       GridFileError& error);

// The scenario file at path read whole and parsed; false with the one line that says why,
// the path quoted as messages quote it.
bool loadScenarioFile(const std::string& path, std::vector<ScenarioProblem>& problems,
                      std::string& message);

// The folder of a path, with its last '/', or empty: where a scenario's map names start.
std::string folderOf(const std::string& path);

// The map a problem is searched on: givenMap when not empty, else the name its line gives,
// as it stands from the root or relative to the scenario file's folder.
std::string scenarioMapPath(const std::string& scenarioPath, const std::string& givenMap,
                            const ScenarioProblem& problem);

}  // namespace explorer
