// Scenario files: a version line, then one problem a line on a benchmark map, with the length
// of its shortest path under 8-connected moves that never cut a corner.
#pragma once

#include "grid_file.h"

#include <cstdint>
#include <functional>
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

// Two lengths agree when they differ by at most this much of the expected one.
constexpr double kLengthTolerance = 1e-4;
bool lengthsAgree(double expected, double found);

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

// The same map path as messages show it: the scenario file's folder as the user gave it, the
// name from the file's line as a word of the file.
std::string shownScenarioMapPath(const std::string& scenarioPath, const std::string& givenMap,
                                 const ScenarioProblem& problem);

// Why the problem cannot be searched on a map of that size with those passable cells ("the
// line gives the map as 10 x 10, but it is 8 x 8", "start (3,4) is not passable"), or empty.
std::string scenarioProblemRefusal(
    const ScenarioProblem& problem, std::int32_t width, std::int32_t height,
    const std::function<bool(std::int32_t x, std::int32_t y)>& passable);

}  // namespace explorer
