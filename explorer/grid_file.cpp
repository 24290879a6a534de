// Reading and writing the grid text, one line at a time, every refusal with its place.
#include "grid_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace explorer {

namespace {

// Turns grid text into a GridSetup with its file choices, and such a setup back into text. Reading
// goes line by line through a GridReading: rows collect cells until the first line of words,
// endRows then fixes the size, and later lines are dispatched through kAfterGridLines. That order
// matters, because markers are checked against the finished width and height. The first refusal
// stops the reading with a line, a column and a message, and the caller's setup and choices are
// assigned only on success. Before writing, fitsGridText tells whether the text form can hold the
// grid.
constexpr char kWall = '#';

struct Line {
    std::string text;
    int number;
};

// Lines without their ends; "\r\n" ends a line as "\n" does.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    int number = 1;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(Line{line, number});
        ++number;
        begin = end + 1;
    }
    return lines;
}

// '0' is not a cell, so ground in a file weighs at least 1.
bool isCellCharacter(char c) {
    return c == '.' || c == kWall || (c >= '1' && c <= '9');
}

// A line of cell characters only: a row, of whatever length.
bool isGridRow(const std::string& text) {
    // Without this test the loop would accept empty text as a row, having found no wrong character
    // in it.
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

// Empty text counts as blank too, since the search finds nothing in it either.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// A '#' line is a comment unless it is a whole row of cells: a first row of walls must still
// read as a row. Before the first row gives the width, a lone '#' is taken as a comment; after
// it, a '#' line is a row only at the width of the rows.
bool isComment(const std::string& text, std::int32_t width) {
    // Text that is empty, does not begin with '#' or holds a character no cell has is settled
    // here: it is a comment exactly if it begins with '#'. What goes on is made of cells only,
    // such as "##.#".
    if (text.empty() || text[0] != '#' || !isGridRow(text)) {
        return !text.empty() && text[0] == '#';
    }
    // With rows 5 wide, "#####" is a row and "###" a comment, so a short row that begins with a
    // wall is not reported as short. Before the first row, "##" already counts as a row and sets
    // the width to 2.
    return width == 0 ? text.size() < 2 : text.size() != static_cast<std::size_t>(width);
}

// A character as a message shows it: printable ones quoted, others as a byte value.
std::string describeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    char buffer[16];
    if (byte >= 0x20 && byte < 0x7f) {
        std::snprintf(buffer, sizeof buffer, "'%c'", c);
    } else {
        std::snprintf(buffer, sizeof buffer, "byte 0x%02x", byte);
    }
    return buffer;
}

// Returns false so that a reader can refuse in a single return statement. Lines and columns in
// these messages count from 1.
bool refuse(GridFileError& error, int line, int column, const std::string& message) {
    error.line = line;
    error.column = column;
    error.message = message;
    return false;
}

// The first row gives the width; every later row must have it.
bool readRow(const Line& line, int row, std::int32_t width, std::vector<CellTerrain>& cells,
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

struct Token {
    std::string text;
    int column;
};

std::vector<Token> splitWords(const std::string& text) {
    std::vector<Token> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        words.push_back(Token{text.substr(begin, i - begin), static_cast<int>(begin) + 1});
    }
    return words;
}

// A coordinate is a few decimal digits, optionally signed; anything longer is outside anyway.
bool parseCoordinate(const std::string& text, long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        if (result < 1000000) {
            result = result * 10 + (text[i] - '0');
        }
    }
    value = negative ? -result : result;
    return true;
}

bool readMarker(const Line& line, const std::vector<Token>& words, std::int32_t width,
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
        const Token& word = words[static_cast<std::size_t>(i) + 1];
        if (!parseCoordinate(word.text, values[i])) {
            return refuse(error, line.number, word.column,
                          "'" + word.text + "' is not a whole number");
        }
        if (values[i] < 0 || values[i] >= limits[i]) {
            return refuse(error, line.number, word.column,
                          std::string(i == 0 ? "column " : "row ") + word.text +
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
    std::vector<CellTerrain> cells;
    std::int32_t width = 0;
    int rows = 0;
    bool rowsEnded = false;  // a line after the rows has been read
    bool startSeen = false;
    bool goalSeen = false;
    // Where the start's column was written, for a start that turns out to be on a wall.
    int startLine = 0;
    int startColumn = 0;
};

bool isMarkerLine(const std::vector<Token>& words) {
    return !words.empty() && (words[0].text == "start" || words[0].text == "goal");
}

// One of the rows, until a line that is not one ends them.
bool readGridLine(const Line& line, GridReading& reading, GridFileError& error) {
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
    // Swapping moves the cells over without copying them. It must happen once only, since a second
    // swap would take them out again; rowsEnded guards that in parseGridText.
    result.cells.swap(reading.cells);
}

// A line after the rows: the start, the goal, or a refusal that says what it looks like.
bool readMarkerLine(const Line& line, GridReading& reading, GridFileError& error) {
    const std::vector<Token> words = splitWords(line.text);
    GridSetup& result = reading.result;
    if (words[0].text == "start") {
        if (!readMarker(line, words, result.width, result.height, reading.startSeen,
                        result.startX, result.startY, error)) {
            return false;
        }
        reading.startLine = line.number;
        reading.startColumn = words[1].column;
        return true;
    }
    if (words[0].text == "goal") {
        return readMarker(line, words, result.width, result.height, reading.goalSeen,
                          result.goalX, result.goalY, error);
    }
    if (isGridRow(line.text)) {
        return refuse(error, line.number, 1, "a row after the start or goal: rows come first");
    }
    return refuse(error, line.number, words[0].column,
                  "expected 'start X Y' or 'goal X Y', found '" + words[0].text + "'");
}

// What only the whole text can show: rows missing at its end, a start on a wall.
bool checkWholeGrid(const GridReading& reading, const std::vector<Line>& lines,
                    GridFileError& error) {
    if (reading.rows == 0) {
        const int line = lines.empty() ? 1 : lines.back().number + 1;
        return refuse(error, line, 1, "the file holds no rows of cells");
    }
    const GridSetup& result = reading.result;
    if (reading.startSeen && result.at(result.startX, result.startY).walkable != 1) {
        return refuse(error, reading.startLine, reading.startColumn,
                      "the start (" + std::to_string(result.startX) + ", " +
                          std::to_string(result.startY) + ") is on a wall");
    }
    return true;
}

}  // namespace

bool parseGridText(const std::string& text, GridSetup& setup, GridFileError& error) {
    GridReading reading;
    const std::vector<Line> lines = splitLines(text);
    for (const Line& line : lines) {
        if (isBlank(line.text) ||
            isComment(line.text, reading.width)) {
            continue;
        }
        // The rows end at the first line of words: a marker, or a line that the marker reader
        // then names. A line of one word is a row, whose damage the row reader names.
        const std::vector<Token> words = splitWords(line.text);
        if (!reading.rowsEnded && (isMarkerLine(words) || words.size() > 1)) {
            if (reading.rows == 0) {
                return refuse(error, line.number, 1, "the file holds no rows of cells before this");
            }
            endRows(reading);
        }
        const bool read = reading.rowsEnded ? readMarkerLine(line, reading, error)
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
    if (setup.hasStart() && setup.at(setup.startX, setup.startY).walkable != 1) {
        reason = "the start (" + std::to_string(setup.startX) + ", " +
                 std::to_string(setup.startY) + ") is on a wall; move it first";
        return false;
    }
    return true;
}

std::string formatGridText(const GridSetup& setup) {
    std::string text = "# search_explorer grid: '.' ground, '2' to '9' heavier ground, '#' wall\n";
    text.reserve(text.size() + setup.cellCount() + static_cast<std::size_t>(setup.height) + 32);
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
    return text;
}

}  // namespace explorer
