// Reading and writing the grid text, one line at a time, every refusal with its place.
#include "grid_file.h"

#include "character_text.h"
#include "float_text.h"
#include "key_names.h"
#include "named_rows.h"
#include "quoted_text.h"
#include "text_lines.h"
#include "two_frontier_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace explorer {

namespace {

constexpr char kWall = '#';

bool isCellCharacter(char c) {
    return c == '.' || c == kWall || (c >= '1' && c <= '9');
}

// A line of cell characters only: a row, of whatever length.
bool isGridRow(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!isCellCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// A '#' line is a comment unless it is a whole row of cells: a first row of walls must still
// read as a row. Before the first row gives the width, a lone '#' is taken as a comment; after
// it, a '#' line is a row only at the width of the rows.
bool isComment(const std::string& text, std::int32_t width) {
    if (text.empty() || text[0] != '#' || !isGridRow(text)) {
        return !text.empty() && text[0] == '#';
    }
    return width == 0 ? text.size() < 2 : text.size() != static_cast<std::size_t>(width);
}

bool refuse(GridFileError& error, int line, int column, const std::string& message) {
    error.line = line;
    error.column = column;
    error.message = message;
    return false;
}

// The first row gives the width; every later row must have it.
bool readRow(const TextLine& line, int row, std::int32_t width, std::vector<CellTerrain>& cells,
             GridFileError& error) {
    const std::string& text = line.text;
    const std::size_t checked = std::min<std::size_t>(text.size(), kLargestGridSide + 1);
    for (std::size_t i = 0; i < checked; ++i) {
        if (!isCellCharacter(text[i])) {
            return refuse(error, line.number, static_cast<int>(i) + 1,
                          "unknown cell " + describeCharacter(text[i]) +
                              " (cells are '.', '1' to '9' or '#')");
        }
    }
    if (text.size() > static_cast<std::size_t>(kLargestGridSide)) {
        return refuse(error, line.number, kLargestGridSide + 1,
                      "row " + std::to_string(row + 1) + " has more than " +
                          std::to_string(kLargestGridSide) + " cells");
    }
    if (row > 0 && text.size() != static_cast<std::size_t>(width)) {
        const int column = text.size() < static_cast<std::size_t>(width)
                               ? static_cast<int>(text.size()) + 1
                               : width + 1;
        return refuse(error, line.number, column,
                      "row " + std::to_string(row + 1) + " has " + std::to_string(text.size()) +
                          " cells, not " + std::to_string(width) + " as the first row");
    }
    for (char c : text) {
        if (c == kWall) {
            cells.push_back(CellTerrain{0, 10.0f});
        } else if (c == '.') {
            cells.push_back(CellTerrain{1, 1.0f});
        } else {
            cells.push_back(CellTerrain{1, static_cast<float>(c - '0')});
        }
    }
    return true;
}

bool readMarker(const TextLine& line, const std::vector<TextWord>& words, std::int32_t width,
                std::int32_t height, bool& seen, std::int32_t& x, std::int32_t& y,
                GridFileError& error) {
    const std::string& name = words[0].text;
    if (seen) {
        return refuse(error, line.number, words[0].column, "a second '" + name + "' line");
    }
    if (words.size() != 3) {
        const int column =
            words.size() > 3 ? words[3].column : static_cast<int>(line.text.size()) + 1;
        return refuse(error, line.number, column,
                      "expected '" + name + " X Y' with a column and a row");
    }
    long values[2] = {0, 0};
    const long limits[2] = {width, height};
    for (int i = 0; i < 2; ++i) {
        const TextWord& word = words[static_cast<std::size_t>(i) + 1];
        if (!parseWholeNumber(word.text, values[i])) {
            return refuse(error, line.number, word.column,
                          quotedWord(word.text) + " is not a whole number");
        }
        if (values[i] < 0 || values[i] >= limits[i]) {
            return refuse(error, line.number, word.column,
                          std::string(i == 0 ? "column " : "row ") + escapedWord(word.text) +
                              " is outside the grid (0 to " + std::to_string(limits[i] - 1) + ")");
        }
    }
    seen = true;
    x = static_cast<std::int32_t>(values[0]);
    y = static_cast<std::int32_t>(values[1]);
    return true;
}

// What the lines read so far have given.
struct GridReading {
    GridSetup result;
    GridFileChoices choices;
    std::vector<CellTerrain> cells;
    std::int32_t width = 0;
    int rows = 0;
    bool rowsEnded = false;  // a line after the rows has been read
    bool startSeen = false;
    bool goalSeen = false;
    // Where each marker's column was written, for a marker that turns out to be on a wall.
    int startLine = 0;
    int startColumn = 0;
    int goalLine = 0;
    int goalColumn = 0;
};

bool readStartLine(const TextLine& line, const std::vector<TextWord>& words, GridReading& reading,
                   GridFileError& error) {
    GridSetup& result = reading.result;
    if (!readMarker(line, words, result.width, result.height, reading.startSeen, result.startX,
                    result.startY, error)) {
        return false;
    }
    reading.startLine = line.number;
    reading.startColumn = words[1].column;
    return true;
}

bool readGoalLine(const TextLine& line, const std::vector<TextWord>& words, GridReading& reading,
                  GridFileError& error) {
    GridSetup& result = reading.result;
    if (!readMarker(line, words, result.width, result.height, reading.goalSeen, result.goalX,
                    result.goalY, error)) {
        return false;
    }
    reading.goalLine = line.number;
    reading.goalColumn = words[1].column;
    return true;
}

// An optional line of one word after its name; parse reads the word into the choices.
bool readChoice(const TextLine& line, const std::vector<TextWord>& words, bool& seen,
                const std::string& choices, bool parsed, GridFileError& error) {
    const std::string& name = words[0].text;
    if (seen) {
        return refuse(error, line.number, words[0].column, "a second '" + name + "' line");
    }
    if (words.size() != 2) {
        const int column =
            words.size() > 2 ? words[2].column : static_cast<int>(line.text.size()) + 1;
        return refuse(error, line.number, column,
                      "expected '" + name + "' and one word: " + choices);
    }
    if (!parsed) {
        return refuse(error, line.number, words[1].column,
                      "unknown " + name + " " + quotedWord(words[1].text) + "; choose " + choices);
    }
    seen = true;
    return true;
}

bool readKeyLine(const TextLine& line, const std::vector<TextWord>& words, GridReading& reading,
                 GridFileError& error) {
    GridFileChoices& c = reading.choices;
    const bool parsed = words.size() == 2 && parseKeyName(words[1].text, c.settings);
    return readChoice(line, words, c.keyGiven, joinedKeyNames(", ", " or "), parsed, error);
}

bool readDiagonalsLine(const TextLine& line, const std::vector<TextWord>& words,
                       GridReading& reading, GridFileError& error) {
    GridFileChoices& c = reading.choices;
    const bool parsed = words.size() == 2 && parseDiagonalRule(words[1].text, c.settings.diagonals);
    return readChoice(line, words, c.diagonalsGiven, joinedDiagonalRuleNames(", ", " or "), parsed,
                      error);
}

bool readHeuristicLine(const TextLine& line, const std::vector<TextWord>& words,
                       GridReading& reading, GridFileError& error) {
    GridFileChoices& c = reading.choices;
    const bool parsed = words.size() == 2 && parseHeuristic(words[1].text, c.settings.heuristic);
    return readChoice(line, words, c.heuristicGiven, joinedHeuristicNames(", ", " or "), parsed,
                      error);
}

bool readWeightLine(const TextLine& line, const std::vector<TextWord>& words, GridReading& reading,
                    GridFileError& error) {
    GridFileChoices& c = reading.choices;
    const bool parsed = words.size() == 2 && parseWeight(words[1].text, c.settings.weight);
    return readChoice(line, words, c.weightGiven, "1 to 10 in steps of 0.5", parsed, error);
}

// The lines that may follow the rows, each at most once: the markers and the optional choices.
struct AfterGridLine {
    const char* name;
    const char* form;
    bool (*read)(const TextLine& line, const std::vector<TextWord>& words, GridReading& reading,
                 GridFileError& error);
};

constexpr AfterGridLine kAfterGridLines[] = {
    {"start", "'start X Y'", readStartLine},
    {"goal", "'goal X Y'", readGoalLine},
    {"key", "'key K'", readKeyLine},
    {"diagonals", "'diagonals D'", readDiagonalsLine},
    {"heuristic", "'heuristic H'", readHeuristicLine},
    {"weight", "'weight W'", readWeightLine},
};

const AfterGridLine* afterGridLine(const std::vector<TextWord>& words) {
    return words.empty() ? nullptr : findNamedRow(kAfterGridLines, words[0].text);
}

std::string afterGridForms() {
    std::string forms;
    constexpr std::size_t count = sizeof kAfterGridLines / sizeof kAfterGridLines[0];
    for (std::size_t i = 0; i < count; ++i) {
        forms += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        forms += kAfterGridLines[i].form;
    }
    return forms;
}

// One of the rows, until a line of words ends them.
bool readGridLine(const TextLine& line, GridReading& reading, GridFileError& error) {
    if (reading.rows == kLargestGridSide) {
        return refuse(error, line.number, 1,
                      "the grid has more than " + std::to_string(kLargestGridSide) + " rows");
    }
    if (!readRow(line, reading.rows, reading.width, reading.cells, error)) {
        return false;
    }
    if (reading.rows == 0) {
        reading.width = static_cast<std::int32_t>(line.text.size());
    }
    ++reading.rows;
    return true;
}

// The rows read so far become the grid, before the first line after them.
void endRows(GridReading& reading) {
    reading.rowsEnded = true;
    GridSetup& result = reading.result;
    result.width = reading.width;
    result.height = reading.rows;
    result.cells.swap(reading.cells);
}

// A line after the rows: a marker, a choice, or a refusal that says what it looks like.
bool readAfterGridLine(const TextLine& line, GridReading& reading, GridFileError& error) {
    const std::vector<TextWord> words = splitTextWords(line.text);
    const AfterGridLine* kind = afterGridLine(words);
    if (kind != nullptr) {
        return kind->read(line, words, reading, error);
    }
    if (isGridRow(line.text)) {
        return refuse(error, line.number, 1, "a row after the start or goal: rows come first");
    }
    return refuse(error, line.number, words[0].column,
                  "expected " + afterGridForms() + ", found " + quotedWord(words[0].text));
}

bool refuseMarkerOnWall(GridFileError& error, int line, int column, const char* marker,
                        std::int32_t x, std::int32_t y) {
    return refuse(error, line, column,
                  std::string("the ") + marker + " (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") is on a wall");
}

// What only the whole text can show: no rows at all, a start or a goal on a wall.
bool checkWholeGrid(const GridReading& reading, const std::vector<TextLine>& lines,
                    GridFileError& error) {
    if (reading.rows == 0) {
        const int line = lines.empty() ? 1 : lines.back().number + 1;
        return refuse(error, line, 1, "the file holds no rows of cells");
    }
    const GridSetup& result = reading.result;
    if (reading.startSeen && result.at(result.startX, result.startY).walkable != 1) {
        return refuseMarkerOnWall(error, reading.startLine, reading.startColumn, "start",
                                  result.startX, result.startY);
    }
    // A goal on a wall is never reached; the file says so rather than every search.
    if (reading.goalSeen && result.at(result.goalX, result.goalY).walkable != 1) {
        return refuseMarkerOnWall(error, reading.goalLine, reading.goalColumn, "goal", result.goalX,
                                  result.goalY);
    }
    return true;
}

// A line after the grid for each choice that differs from what a file without it reads as.
std::string choiceLines(const SearchSettings& settings) {
    const SearchSettings plain;
    std::string text;
    if (settings.choice != plain.choice || settings.twoFrontiers || settings.jumpPoints ||
        settings.iterativeDeepening || settings.anyAngle || settings.replanning) {
        text += std::string("key ") + keyNameOf(settings) + "\n";
    }
    if (settings.diagonals != plain.diagonals) {
        text += std::string("diagonals ") + diagonalRuleRow(settings.diagonals).name + "\n";
    }
    if (settings.heuristic != plain.heuristic) {
        text += std::string("heuristic ") + heuristicRow(settings.heuristic).name + "\n";
    }
    if (settings.weight != plain.weight) {
        text += "weight " + floatText(settings.weight) + "\n";
    }
    return text;
}

// A comment as a save writes it, so that it reads back as a comment: the end of line that the
// reader takes off ("\r") is taken off here, and a comment that would read as a row at the top
// of the file ("######") keeps a comment mark and a space before it.
std::string writtenComment(const std::string& comment) {
    std::string written = comment;
    while (!written.empty() && written.back() == '\r') {
        written.pop_back();
    }
    if (written.empty() || written[0] != '#' || !isComment(written, 0)) {
        return "# " + written;
    }
    return written;
}

}  // namespace

SearchSettings chosenSettings(const SearchSettings& base, const GridFileChoices& choices) {
    SearchSettings settings = base;
    const SearchSettings& given = choices.settings;
    settings.choice = choices.keyGiven ? given.choice : settings.choice;
    settings.twoFrontiers = choices.keyGiven ? given.twoFrontiers : settings.twoFrontiers;
    settings.jumpPoints = choices.keyGiven ? given.jumpPoints : settings.jumpPoints;
    settings.iterativeDeepening =
        choices.keyGiven ? given.iterativeDeepening : settings.iterativeDeepening;
    settings.anyAngle = choices.keyGiven ? given.anyAngle : settings.anyAngle;
    settings.replanning = choices.keyGiven ? given.replanning : settings.replanning;
    settings.diagonals = choices.diagonalsGiven ? given.diagonals : settings.diagonals;
    settings.heuristic = choices.heuristicGiven ? given.heuristic : settings.heuristic;
    settings.weight = choices.weightGiven ? given.weight : settings.weight;
    return settings;
}

bool parseGridText(const std::string& text, GridSetup& setup, GridFileError& error) {
    GridFileChoices choices;
    return parseGridText(text, setup, choices, error);
}

bool parseGridText(const std::string& text, GridSetup& setup, GridFileChoices& choices,
                   GridFileError& error) {
    GridReading reading;
    const std::vector<TextLine> lines = splitTextLines(text);
    for (const TextLine& line : lines) {
        if (isBlank(line.text)) {
            continue;
        }
        if (isComment(line.text, reading.width)) {
            reading.choices.comments.push_back(line.text);
            continue;
        }
        // The rows end at the first line of words: a marker, a choice, or a line that the
        // reader after the rows then names. A line of one word is a row, whose damage the row
        // reader names.
        const std::vector<TextWord> words = splitTextWords(line.text);
        if (!reading.rowsEnded && (afterGridLine(words) != nullptr || words.size() > 1)) {
            if (reading.rows == 0) {
                return refuse(error, line.number, 1, "the file holds no rows of cells before this");
            }
            endRows(reading);
        }
        const bool read = reading.rowsEnded ? readAfterGridLine(line, reading, error)
                                            : readGridLine(line, reading, error);
        if (!read) {
            return false;
        }
    }
    if (!reading.rowsEnded && reading.rows > 0) {
        endRows(reading);
    }
    if (!checkWholeGrid(reading, lines, error)) {
        return false;
    }
    setup = reading.result;
    choices = reading.choices;
    return true;
}

bool fitsGridText(const GridSetup& setup, std::string& reason) {
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const CellTerrain& cell = setup.at(x, y);
            if (cell.walkable != 1) {
                continue;
            }
            const float w = cell.weight;
            if (!(w >= 1.0f && w <= 9.0f && w == static_cast<float>(static_cast<int>(w)))) {
                char buffer[160];
                std::snprintf(buffer, sizeof buffer,
                              "cell (%d, %d) is ground of weight %g, which a grid file cannot "
                              "hold (ground weighs 1 to 9); paint it again",
                              static_cast<int>(x), static_cast<int>(y), static_cast<double>(w));
                reason = buffer;
                return false;
            }
        }
    }
    const struct {
        const char* name;
        bool placed;
        std::int32_t x;
        std::int32_t y;
    } markers[] = {{"start", setup.hasStart(), setup.startX, setup.startY},
                   {"goal", setup.hasGoal(), setup.goalX, setup.goalY}};
    for (const auto& marker : markers) {
        if (marker.placed && setup.at(marker.x, marker.y).walkable != 1) {
            reason = std::string("the ") + marker.name + " (" + std::to_string(marker.x) + ", " +
                     std::to_string(marker.y) + ") is on a wall; move it first";
            return false;
        }
    }
    return true;
}

std::string formatGridText(const GridSetup& setup) {
    return formatGridText(setup, GridFileChoices{});
}

std::string formatGridText(const GridSetup& setup, const GridFileChoices& choices) {
    std::string text;
    for (const std::string& comment : choices.comments) {
        text += writtenComment(comment) + "\n";
    }
    if (choices.comments.empty()) {
        text = "# search_explorer grid: '.' ground, '2' to '9' heavier ground, '#' wall\n";
    }
    text.reserve(text.size() + setup.cellCount() + static_cast<std::size_t>(setup.height) + 128);
    for (std::int32_t y = 0; y < setup.height; ++y) {
        for (std::int32_t x = 0; x < setup.width; ++x) {
            const CellTerrain& cell = setup.at(x, y);
            if (cell.walkable != 1) {
                text += kWall;
            } else if (cell.weight == 1.0f) {
                text += '.';
            } else {
                text += static_cast<char>('0' + static_cast<int>(cell.weight));
            }
        }
        text += '\n';
    }
    if (setup.hasStart()) {
        text += "start " + std::to_string(setup.startX) + " " + std::to_string(setup.startY) + "\n";
    }
    if (setup.hasGoal()) {
        text += "goal " + std::to_string(setup.goalX) + " " + std::to_string(setup.goalY) + "\n";
    }
    return text + choiceLines(choices.settings);
}

}  // namespace explorer
