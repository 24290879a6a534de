// Reading scenario files field by field, every refusal with its place.
#include "scenario_file.h"

#include "grid_file_io.h"
#include "quoted_text.h"
#include "text_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace explorer {

namespace {

// Turns a scenario file into problem records and answers what is asked of a record later: which
// map it names, whether it fits that map and whether a found length matches the listed one. The
// version line is checked first, then the lines that are not blank are read field by field, and
// the first bad field ends the parse with its place. Parsing doesn't know the map, so coordinates
// are held against its size and passable cells only in scenarioProblemRefusal, once the map has
// been opened.
constexpr std::size_t kFieldCount = 9;

// Scenario files of the published sets hold a few thousand problems; this is far past them.
constexpr std::size_t kLargestScenarioFile = 64u << 20;

bool refuse(GridFileError& error, int line, int column, const std::string& message) {
    error.line = line;
    error.column = column;
    error.message = message;
    return false;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// The words are compared as text, not as numbers: "version 1" and "version 1.0" pass, with any
// spaces or tabs between them, but "version 1.00" does not. A refusal points at column 1 whichever
// word is wrong.
bool readVersion(const TextLine& line, GridFileError& error) {
    const std::vector<TextWord> words = splitTextWords(line.text);
    if (words.size() != 2 || words[0].text != "version" ||
        (words[1].text != "1" && words[1].text != "1.0")) {
        return refuse(error, line.number, 1, "expected 'version 1' on the first line");
    }
    return true;
}

// Digits with an optional sign, read exactly: a number past 32 bits is not read as another.
bool readExactNumber(const std::string& text, std::int64_t& value, bool& tooLarge) {
    // The sign is skipped only when something follows it. A lone "-" starts at index 0 and is then
    // refused by the loop as a byte that is no digit.
    std::size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool negative = text[0] == '-';
    if (i == text.size()) {
        return false;
    }
    std::int64_t magnitude = 0;
    tooLarge = false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // The magnitude stops growing once it passes INT32_MAX, so a very long row of digits
        // cannot overflow the 64 bits. The loop still looks at the remaining bytes: "99999999999"
        // is too large, while "99999999999x" is no number.
        magnitude = tooLarge ? magnitude : magnitude * 10 + (text[i] - '0');
        tooLarge = tooLarge || magnitude > INT32_MAX;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// A whole number from 0 to the largest 32-bit one: a size, a coordinate or a bucket.
bool readCount(const TextLine& line, const TextWord& word, const char* what, std::int32_t& value,
               GridFileError& error) {
    std::int64_t number = 0;
    bool tooLarge = false;
    if (word.text.empty() || !readExactNumber(word.text, number, tooLarge)) {
        return refuse(
            error, line.number, word.column,
            std::string("the ") + what + " " + quotedWord(word.text) + " is not a whole number");
    }
    // A number that is well formed but outside the range gets its own message, apart from a word
    // that is no number. "-1" is refused here, while "-0" has the value 0 and passes.
    if (tooLarge || number < 0) {
        return refuse(error, line.number, word.column,
                      std::string("the ") + what + " " + quotedWord(word.text) +
                          " is out of its range (0 to " + std::to_string(INT32_MAX) + ")");
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

// A finite, non-negative decimal number, as the lengths are written.
bool readLength(const TextLine& line, const TextWord& word, double& value, GridFileError& error) {
    const char* begin = word.text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    // strtod alone would also take leading signs, "inf" and "nan"; asking for a digit first keeps
    // them out, and ".5" with them.
    const bool digitsFirst = !word.text.empty() && (word.text[0] >= '0' && word.text[0] <= '9');
    // The end must be the word's last byte, so "12.5abc" is refused, and so is a word with a NUL
    // inside, where strtod stops early. A number such as "1e999" fails by errno.
    if (!digitsFirst || end != begin + word.text.size() || errno != 0 || !std::isfinite(parsed)) {
        return refuse(error, line.number, word.column,
                      "the optimal length " + quotedWord(word.text) + " is not a number");
    }
    value = parsed;
    return true;
}

bool readProblem(const TextLine& line, ScenarioProblem& problem, GridFileError& error) {
    const std::vector<TextWord> words = splitTextWords(line.text);
    if (words.size() != kFieldCount) {
        // With too many fields the column is that of the tenth word, the first one not wanted.
        // With too few it is one past the line's end, where the next field is missing: 31 for a
        // line of 30 bytes.
        const int column = words.size() > kFieldCount ? words[kFieldCount].column
                                                      : static_cast<int>(line.text.size()) + 1;
        return refuse(error, line.number, column,
                      "expected nine fields (bucket, map, width, height, start x, start y, goal "
                      "x, goal y, optimal length), found " +
                          std::to_string(words.size()));
    }
    std::int32_t bucket = 0;
    if (!readCount(line, words[0], "bucket", bucket, error)) {
        return false;
    }
    problem.bucket = bucket;
    problem.mapPath = words[1].text;
    problem.line = line.number;
    const char* names[6] = {"map width", "map height", "start x", "start y", "goal x", "goal y"};
    // The names, these pointers and the words from index 2 on run in the same order, and a change
    // to one needs the others changed too. For i = 0, words[2] goes to mapWidth; for i = 5,
    // words[7] goes to goalY.
    std::int32_t* fields[6] = {&problem.mapWidth, &problem.mapHeight, &problem.startX,
                               &problem.startY,   &problem.goalX,     &problem.goalY};
    for (std::size_t i = 0; i < 6; ++i) {
        if (!readCount(line, words[i + 2], names[i], *fields[i], error)) {
            return false;
        }
    }
    return readLength(line, words[8], problem.optimalLength, error);
}

}  // namespace

bool parseScenarioText(const std::string& text, std::vector<ScenarioProblem>& problems,
                       GridFileError& error) {
    const std::vector<TextLine> lines = splitTextLines(text);
    // Empty text splits into no lines at all, so this has to come before lines[0] is read.
    if (lines.empty()) {
        return refuse(error, 1, 1, "expected 'version 1' on the first line");
    }
    if (!readVersion(lines[0], error)) {
        return false;
    }
    std::vector<ScenarioProblem> result;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Blank lines are skipped only after the first line; one above the version line makes the
        // whole file refused.
        if (isBlank(lines[i].text)) {
            continue;
        }
        ScenarioProblem problem;
        if (!readProblem(lines[i], problem, error)) {
            return false;
        }
        result.push_back(std::move(problem));
    }
    // A file of no problems would report that all of none match.
    if (result.empty()) {
        return refuse(error, lines.back().number + 1, 1,
                      "the file holds no problems after its version line");
    }
    problems = std::move(result);
    return true;
}

bool loadScenarioFile(const std::string& path, std::vector<ScenarioProblem>& problems,
                      std::string& message) {
    std::string text;
    std::string reason;
    if (!readTextFile(path, kLargestScenarioFile, "a scenario file", text, reason)) {
        message = shownPath(path) + ": " + reason;
        return false;
    }
    GridFileError error;
    if (!parseScenarioText(text, problems, error)) {
        message = placedMessage(path, error);
        return false;
    }
    return true;
}

// The tolerance is relative to the expected length: an expected 200 allows a difference of 0.02,
// and an expected 0 agrees only with exactly 0. A found NaN agrees with nothing, as its comparison
// is false.
bool lengthsAgree(double expected, double found) {
    return std::fabs(found - expected) <= kLengthTolerance * std::fabs(expected);
}

// The slash is kept so that a map name can be appended directly: "maps/a.scen" gives "maps/", and
// "a.scen" gives an empty string, which leaves the name relative to the working directory.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string scenarioMapPath(const std::string& scenarioPath, const std::string& givenMap,
                            const ScenarioProblem& problem) {
    if (!givenMap.empty()) {
        return givenMap;
    }
    if (!problem.mapPath.empty() && problem.mapPath[0] == '/') {
        return problem.mapPath;
    }
    return folderOf(scenarioPath) + problem.mapPath;
}

// Takes its branches in the same order as scenarioMapPath, and must go on doing so for messages to
// name the map that is opened. The folder and the name are escaped apart because their limits
// differ: 200 bytes for what the user gave, 40 for a word of the file.
std::string shownScenarioMapPath(const std::string& scenarioPath, const std::string& givenMap,
                                 const ScenarioProblem& problem) {
    if (!givenMap.empty()) {
        return shownPath(givenMap);
    }
    if (!problem.mapPath.empty() && problem.mapPath[0] == '/') {
        return escapedWord(problem.mapPath);
    }
    return shownPath(folderOf(scenarioPath)) + escapedWord(problem.mapPath);
}

std::string scenarioProblemRefusal(
    const ScenarioProblem& problem, std::int32_t width, std::int32_t height,
    const std::function<bool(std::int32_t x, std::int32_t y)>& passable) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    // The sizes are compared before the ends, since coordinates written for a map of another size
    // say nothing about this one.
    if (problem.mapWidth != width || problem.mapHeight != height) {
        return "the line gives the map as " + std::to_string(problem.mapWidth) + " x " +
               std::to_string(problem.mapHeight) + ", but it is " + size;
    }
    const struct {
        const char* name;
        std::int32_t x;
        std::int32_t y;
    } ends[] = {{"start", problem.startX, problem.startY}, {"goal", problem.goalX, problem.goalY}};
    for (const auto& end : ends) {
        const std::string cell = "(" + std::to_string(end.x) + "," + std::to_string(end.y) + ")";
        // The bounds are checked before passable is called, so the callback is given only cells on
        // the map. On a map 8 wide, x = 8 is already off it.
        if (end.x < 0 || end.x >= width || end.y < 0 || end.y >= height) {
            return std::string(end.name) + " " + cell + " is off the map (" + size + ")";
        }
        if (!passable(end.x, end.y)) {
            return std::string(end.name) + " " + cell + " is not passable";
        }
    }
    return std::string();
}

}  // namespace explorer
